#pragma once
// The two pages of the monitor status panel. Each chooses its own station
// and, while the panel polls, reads it every 400 ms with a timer of its own:
// the Status page the status word, fault code and signal values, the
// Terminal page the input terminals.
#include "common/linkwatch.h"
#include "monitor/panelhost.h"
#include "monitor/panelsettings.h"
#include "platform/dialog.h"

#include <cstdint>
#include <vector>

class CMonitorStatusDlg;
class QComboBox;

// What both pages share: the station combo, the background with its station
// label, and a poll whose failure stops every poll of the link (the other
// page's too) before its one message.
class CMonitorPage : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPollTimer = 1;
    static constexpr int kPollMs = 400;
    static constexpr int kStationCombo = 1025;

    CMonitorPage(const MonitorPageSettings& page, const MonitorStatusSettings& tool, PanelHost& host, QWidget* parent);

    void OnSelchangeStation();
    // Selects the page's own station item again.
    void SelectOwnStation();
    bool IsPolling() const { return m_bTimerOn; }
    void StartPolling();
    void StopPolling();
    void OnTimer(int id) override;

    CMonitorStatusDlg* m_pParent = nullptr;
    int m_nStation = 0;
    int m_nStationIndex = 0;
    QComboBox* m_cbStation = nullptr;

protected:
    BOOL OnInitDialog() override;
    // One read of the page's registers.
    virtual void Poll() = 0;
    // The poll stopped (a failure of the link, the panel's Stop, closing).
    virtual void PollStopped() {}
    // A failed read: stops this page's timer and every other poll of the
    // link, then shows its text (a silent failure does neither).
    void FailPoll(const PanelExchange& exchange);
    void DrawBackground(QPainter& painter);
    // A text drawn transparent in the page's font, one line from the point.
    void DrawText(QPainter& painter, const QPoint& at, const QString& text, const QColor& color);
    void OnCancel() override { }

    const MonitorPageSettings& m_page;
    const MonitorStatusSettings& m_tool;
    PanelHost& m_host;

private:
    bool m_bTimerOn = false;
    LinkWatch m_watch {[this] { StopPolling(); }, [this] { StartPolling(); }};
};

class CStatusPage : public CMonitorPage {
    Q_OBJECT
public:
    CStatusPage(const MonitorStatusSettings& tool, PanelHost& host, QWidget* parent = nullptr);

    void DrawStatusLamps(QPainter& painter);
    // The values with their labels ("Output Current (A)") before them.
    void DrawSignals(QPainter& painter);
    void DrawFaultText(QPainter& painter);

    // The register entry of the settings' i-th value and the value's text.
    const MonitorRegister& SignalEntry(size_t i) const;
    QString SignalText(size_t i) const;

    std::uint16_t m_nFaultCode = 0;
    std::vector<std::uint16_t> m_anSignal; // the values of the settings' list, in its order
    std::uint16_t m_nStatusWord = 0;
    int m_bPolling = 0; // lamps are drawn only while the panel polls
    // The status word was read since the poll last started: a poll stopped
    // by a failure shows no lamp (a drive it may have started is no STOP).
    bool m_bStatusRead = false;

protected:
    void Poll() override;
    void PollStopped() override;
    void paintEvent(QPaintEvent* event) override;
};

class CTerminalPage : public CMonitorPage {
    Q_OBJECT
public:
    CTerminalPage(const MonitorStatusSettings& tool, PanelHost& host, QWidget* parent = nullptr);

    void DrawTerminalLamps(QPainter& painter);

    std::uint16_t m_nTerminalWord = 0;
    // As the status word: no lamp once a poll stopped, till read again.
    bool m_bTerminalRead = false;

protected:
    void Poll() override;
    void PollStopped() override;
    void paintEvent(QPaintEvent* event) override;
};
