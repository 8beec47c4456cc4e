#pragma once
// A tool's side of the drive panels with the link and stations a test gives
// it; fault codes read "F<code>" ("-" for 0) and describe themselves.
#include "monitor/graphmonitordlg.h"
#include "monitor/panelhost.h"
#include "support/fakegraphhost.h"

class FakePanelHost : public PanelHost {
public:
    CDriveSerial* PanelPort() override { return port; }
    std::vector<int> PanelStations() const override { return stations; }
    FaultTexts FaultText(int code) const override
    {
        return {code ? QStringLiteral("F%1").arg(code) : QStringLiteral("-"), QStringLiteral("fault %1").arg(code)};
    }
    std::unique_ptr<CGraphMonitorDlg> NewGraphMonitor() override
    {
        graphHost.port = port;
        return std::make_unique<CGraphMonitorDlg>(OrcaGraphSettings(), graphHost);
    }

    CDriveSerial* port = nullptr;
    std::vector<int> stations {1};
    FakeGraphHost graphHost;
};
