#pragma once
// The monitor status panel: a Status page and a Terminal page on a tab
// control, both polling between Start and Stop, and Show Control, which
// opens a monitor control panel beside it.
#include "monitor/monitorpages.h"
#include "monitor/panelhost.h"
#include "monitor/panelsettings.h"
#include "platform/dialog.h"

#include <QPointer>

class CMonitorControlDlg;
class CTabCtrl;

class CMonitorStatusDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTab = 1082;

    CMonitorStatusDlg(const PanelToolSettings& tool, PanelHost& host, QWidget* parent = nullptr);
    ~CMonitorStatusDlg() override;

    void OnStart();
    void OnStop();
    void OnSelchangeTab();
    void OnShowControl();
    // Cancel and the close box: a control panel opened here goes with it.
    void OnCancel() override;

    CTerminalPage* m_TerminalPage = nullptr;
    int m_nStationIndex = 0;
    int m_bPolling = 0;
    QPointer<CMonitorControlDlg> m_pControlDlg;
    CStatusPage* m_StatusPage = nullptr;
    CTabCtrl* m_Tab = nullptr;

protected:
    BOOL OnInitDialog() override;

private:
    const PanelToolSettings& m_tool;
    PanelHost& m_host;
};
