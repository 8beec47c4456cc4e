/*
 * Builds the monitor status panel and passes its buttons on to the two pages. Start and Stop act
 * on both pages at once, whichever is visible; changing the tab only swaps what is shown. The
 * station index goes from the panel to the pages at creation, comes back when a page's station is
 * chosen, and is given to a control panel when one is made. At most one control panel is held at a
 * time, and it is destroyed with this one.
 */
#include "monitor/monitorstatusdlg.h"

#include "monitor/monitorcontroldlg.h"
#include "platform/screenfit.h"
#include "platform/stringtable.h"
#include "platform/tabctrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The pages lie in the tab control inset by these.
constexpr int kInset = 2;
constexpr int kTabRow = 25;
} // namespace

CMonitorStatusDlg::CMonitorStatusDlg(const PanelToolSettings& tool, PanelHost& host, QWidget* parent)
    : CDialog(tool.status.templateId, parent)
    , m_tool(tool)
    , m_host(host)
{
    const MonitorStatusSettings& s = tool.status;
    setWindowTitle(s.caption);
    setFont(QFont(s.fontFamily, 8));
    auto* layout = new QVBoxLayout(this);
    // The pages scroll where the screen has too little room for them; the
    // buttons below stay in view.
    m_Tab = AddControl(kTab, new CTabCtrl);
    connect(m_Tab, &CTabCtrl::SelChange, this, [this] { OnSelchangeTab(); });
    layout->addWidget(new CScrollPane(m_Tab, this), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddButton(s.startButton, s.startCaption, true));
    OnButton(s.startButton, [this] { OnStart(); });
    buttons->addWidget(AddButton(s.stopButton, s.stopCaption));
    OnButton(s.stopButton, [this] { OnStop(); });
    buttons->addWidget(AddButton(s.showControlButton, s.showControlCaption));
    OnButton(s.showControlButton, [this] { OnShowControl(); });
    buttons->addWidget(AddButton(IDCANCEL, s.cancelCaption));
    layout->addLayout(buttons);

    // The pages are children of the tab control, so Qt deletes them with it.
    m_TerminalPage = new CTerminalPage(s, host, m_Tab);
    m_StatusPage = new CStatusPage(s, host, m_Tab);
    m_Tab->SetPageMargins(QMargins(kInset, kTabRow, kInset, kInset));
    // The whole page where the screen has room (not the two thirds of the
    // screen a window is given by default).
    resize(sizeHint());
}

CMonitorStatusDlg::~CMonitorStatusDlg() = default;

BOOL CMonitorStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Tab->InsertItem(0, LoadString(m_tool.status.statusTab));
    m_Tab->InsertItem(1, LoadString(m_tool.status.terminalTab));
    // The indexes must be set before Create, since each page fills its station combo from its
    // index while it initializes.
    m_StatusPage->m_nStationIndex = m_nStationIndex;
    m_TerminalPage->m_nStationIndex = m_nStationIndex;
    m_StatusPage->Create(m_Tab);
    m_TerminalPage->Create(m_Tab);
    m_Tab->SetCurSel(0);
    m_StatusPage->ShowWindow(true);
    m_TerminalPage->ShowWindow(false);
    m_StatusPage->m_pParent = this;
    m_TerminalPage->m_pParent = this;
    return TRUE;
}

void CMonitorStatusDlg::OnSelchangeTab()
{
    const int tab = m_Tab->GetCurSel();
    // Without one of the two tabs selected, both pages stay as they are.
    if (tab != 0 && tab != 1)
        return;
    CMonitorPage* shown = tab == 0 ? static_cast<CMonitorPage*>(m_StatusPage) : m_TerminalPage;
    CMonitorPage* hidden = tab == 0 ? static_cast<CMonitorPage*>(m_TerminalPage) : m_StatusPage;
    shown->ShowWindow(true);
    hidden->ShowWindow(false);
    // The two pages may be on different stations, so the shown page puts its own back in its
    // combo.
    shown->SelectOwnStation();
    shown->setFocus();
}

void CMonitorStatusDlg::OnStart()
{
    m_bPolling = 1;
    m_StatusPage->StartPolling();
    // Allows the status lamps, but none appears until a read has succeeded: the first comes with
    // the first timer tick, about 400 ms later.
    m_StatusPage->m_bPolling = 1;
    m_TerminalPage->StartPolling();
}

void CMonitorStatusDlg::OnStop()
{
    m_bPolling = 0;
    m_StatusPage->StopPolling();
    // Cleared only by Stop. A poll halted by a failure leaves it set, so the lamps can come back
    // without a new press of Start.
    m_StatusPage->m_bPolling = 0;
    m_TerminalPage->StopPolling();
    // The lamps go at the next repaint.
    m_StatusPage->update();
}

void CMonitorStatusDlg::OnShowControl()
{
    // The QPointer is null again once the control panel is deleted, and a new one is then made.
    // One that still exists is only shown again and keeps its station.
    if (!m_pControlDlg) {
        m_pControlDlg = new CMonitorControlDlg(m_tool, m_host);
        m_pControlDlg->m_nStationIndex = m_nStationIndex;
        m_pControlDlg->Create(this);
    }
    m_pControlDlg->ShowWindow(true);
    // The control panel was opened from a status panel, so its own button for opening one is
    // greyed.
    m_pControlDlg->EnableDlgItem(m_tool.control.showStatusButton, false);
    MoveBeside(m_pControlDlg, this);
}

void CMonitorStatusDlg::OnCancel()
{
    if (m_pControlDlg)
        m_pControlDlg->DestroyAndDelete();
    // Cleared at once, so a later Show Control makes a new panel whenever the old one is really
    // deleted.
    m_pControlDlg = nullptr;
    CDialog::OnCancel();
}
