#include "wren/childframe.h"

#include "wren/mainframe.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

#include <QCloseEvent>

namespace wren {

CChildFrame::CChildFrame(CMainFrame* mainFrame, std::unique_ptr<CWrenDoc> doc)
    : m_mainFrame(mainFrame)
    , m_doc(std::move(doc))
    , m_pView(new CWrenView(m_doc.get(), mainFrame))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CChildFrame"));
    setWindowIcon(mainFrame->windowIcon());
    setWidget(m_pView);
}

CChildFrame::~CChildFrame()
{
    // The view goes before the document it shows.
    delete m_pView;
    TellFrameGone();
}

void CChildFrame::TellFrameGone()
{
    if (m_bFrameTold)
        return;
    m_bFrameTold = true;
    m_mainFrame->OnChildDestroyed(this);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!m_doc->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    // Gone for the frame at once; the window itself goes a little later.
    if (event->isAccepted())
        TellFrameGone();
}

} // namespace wren
