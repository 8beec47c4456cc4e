#pragma once
// The monitor control panel: it drives one linked station from the PC. Its
// buttons, the jogs too, change bits of the drive's command word by
// read-modify-write (a poll of the word names the jogs and switches), its Set buttons
// write the frequency command and the analog and digital output settings,
// and it opens the graph monitor and the monitor status panel beside itself.
#include "common/linkwatch.h"
#include "monitor/panelhost.h"
#include "monitor/panelsettings.h"
#include "monitor/panelstop.h"
#include "platform/dialog.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class CGraphMonitorDlg;
class CMonitorStatusDlg;
class QComboBox;

class CMonitorControlDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPollTimer = 1;
    static constexpr int kPollMs = 100;
    static constexpr int kCommandRegister = 0x2501;

    CMonitorControlDlg(const PanelToolSettings& tool, PanelHost& host, QWidget* parent = nullptr);
    ~CMonitorControlDlg() override;

    void OnSelchangeStation();
    // A command-word button, a jog button, a Set button.
    void OnCommand(const CommandButton& button);
    void OnJog(size_t jog);
    void OnSetValue(const ValueWrite& value);
    void OnGraph();
    void OnShowStatus();
    // Exit and the close box: the windows it opened go with it.
    void OnCancel() override;
    // Enter neither closes the panel nor sends anything.
    void OnOK() override { }
    void OnTimer(int id) override;
    // Showing the panel starts its poll again after a failure.
    void ShowWindow(bool show) override;
    // The poll of the command word runs (it names the jogs and switches).
    bool IsPolling() const { return m_bPolling; }
    // A failed request lets in the input that came while it waited: only
    // STOP is taken then (PanelStop).
    bool LettingInput() const { return m_stop.LettingInput(); }


    QPointer<CGraphMonitorDlg> m_pGraphDlg;
    QPointer<CMonitorStatusDlg> m_pStatusDlg;
    std::vector<std::uint16_t> m_wJogState; // per jog button: its bit, 0, or 0xFFFF while nothing is known
    // The command word the captions name: the last read, or the last write
    // the drive took; none before the first read of the station shown, and
    // after a read that failed or a write whose outcome is unknown.
    std::optional<std::uint16_t> m_wCommand;
    int m_nStationIndex = 0;
    int m_nStation = 0;
    QComboBox* m_cbStation = nullptr;
    std::map<int, QString> m_strValue; // the edits' texts by edit id (the frequency's: 1177)

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Shown, the captions are read from the drive.
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // Reads the drive's command word, changes it and writes it back: true
    // when the drive took it; false after a failure, said naming the
    // request as the panel showed it (after a STOP pressed while it
    // waited). The captions then name what the drive holds: the word it
    // took, the word read where it refused the write, or where what the
    // write did is unknown, the word read back as its failure is said
    // (nothing where the read back failed, which that message says).
    // STOP's frames go unwatched and its failure names what it left
    // running. ending: the press ends a run the panel last saw (a jog's
    // release): where nothing was written, the motor still runs, and its
    // failure says so.
    bool ChangeCommandWord(const QString& request, const std::function<std::uint16_t(std::uint16_t)>& change,
                           bool stop = false, bool ending = false);
    // The word's read back after a write (before to word) to station whose
    // outcome is unknown: what may run by what it read, or its failure.
    ReadBackResult ReadBackCommandWord(int station, std::uint16_t before, std::uint16_t word, const QString& request);
    // STOP's frames (PanelStop): true when the drive answered.
    bool StopDrive();
    // The command word's bits STOP clears: a run, a jog.
    std::uint16_t StopClears() const;
    // A value's box as messages name it: its label without the colon.
    static QString ValueName(const ValueWrite& value);
    // Reads the command word for the captions; a failure stops the poll
    // till a read of the panel's succeeds (LinkWatch::Answered) or the
    // panel shows again.
    void Poll();
    // The captions of a command word the drive holds: the jogs' and the
    // switches'.
    void ShowCommandWord(std::uint16_t word);
    // Nothing known of the station's word: the jogs and switches are greyed
    // till a read, naming no state.
    void ForgetCommandWord();
    // The panel's captions come from the drive's word: it has jogs or
    // switches.
    bool NamesCommandWord() const;
    // Poll once the event loop runs: a failure met meanwhile has been said.
    void ReadCommandWordLater();
    void StartPolling();
    void StopPolling();

    const PanelToolSettings& m_tool;
    PanelHost& m_host;
    LinkWatch m_watch {[this] { StopPolling(); }, [this] { StartPolling(); }};
    PanelStop m_stop {this, [this] { return StopDrive(); }, m_tool.control.requestFailed};
    bool m_bPolling = false;
};
