#include "common/workspacebar.h"

#include "common/cooltabctrl.h"

#include <QMainWindow>
#include <QTreeWidget>

namespace {
constexpr DWORD kTabStyle = 2; // tabs along the bottom edge
}

CWorkspaceBar::CWorkspaceBar(const Settings& settings, QMainWindow* window)
    : QDockWidget(settings.title, window)
    , m_tabCtrl(new CCoolTabCtrl)
    , m_tree(new QTreeWidget)
{
    setObjectName(QString::number(settings.barId));
    setAllowedAreas(Qt::AllDockWidgetAreas);

    m_tabCtrl->Create(kTabStyle, QRect(0, 0, 100, 100), this, settings.tabCtrlId);
    m_tabCtrl->setMinimumSize(40, 60);
    setWidget(m_tabCtrl);

    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_tree->setGeometry(0, 0, 50, 50);
    m_tabCtrl->AddPage(m_tree, settings.treeTitle, 0);
    m_tabCtrl->UpdateWindow();

    window->addDockWidget(Qt::LeftDockWidgetArea, this);
    window->resizeDocks({this}, {settings.size.width()}, Qt::Horizontal);
    resize(settings.size);
}
