#pragma once
// The keypad window: a picture of the drive's operator keypad whose keys
// run, stop and turn the drive and step the display item, its five-digit
// display, LEDs and (where the tool has one) frequency knob, four monitor
// lines and the FREQ.SET box. It polls one station every 100 ms, one
// exchange per turn of the event loop.
#include "common/linkwatch.h"
#include "monitor/freqsetedit.h"
#include "monitor/panelhost.h"
#include "monitor/panelsettings.h"
#include "monitor/panelstop.h"
#include "platform/dialog.h"
#include "platform/stopinput.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>

class CKeyPadPicture;
class QComboBox;
class QLabel;

class CKeyPadDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPollTimer = 1;
    static constexpr int kPollMs = 100;

    // Registers whose words say more than an item's value.
    static constexpr int kRunSourceRegister = 0x0002;  // 00-02
    static constexpr int kFreqSourceRegister = 0x0005; // 00-05
    static constexpr int kUpperLimitRegister = 0x000C; // 00-12; 00-13 follows
    static constexpr int kCommandRegister = 0x2501;
    static constexpr int kFrequencyRegister = 0x2502;
    static constexpr int kStatusRegister = 0x2520;
    static constexpr int kFrequencyMonitor = 0x2523;
    static constexpr std::uint16_t kRunSourceComm = 2;

    CKeyPadDlg(const KeypadSettings& tool, PanelHost& host, QWidget* parent = nullptr);
    ~CKeyPadDlg() override;

    const KeypadSettings& Tool() const { return m_tool; }
    PanelHost& Host() { return m_host; }

    // Handlers
    void OnSelchangeStation();
    void OnSelchangeDisplayItem();
    void OnSelchangeLine(int line);
    // The picture's widget: clicks, moves and STOP keys are in its
    // coordinates.
    CKeyPadPicture* Picture() const { return m_picture; }
    // A click (or double click) on the picture.
    void OnLButtonDown(const QPoint& point);
    // The picture's STOP key lies under point.
    bool IsStopAt(const QPoint& point) const;
    QRegion StopRegion() const;
    // A mouse move with these buttons down.
    void OnMouseMove(Qt::MouseButtons buttons, const QPoint& point);
    void OnRun();
    void OnStop();
    void OnFwdRev();
    void OnUp();
    void OnDown();
    // The hidden Set button's write of the FREQ.SET text.
    void OnFreqSet();
    // Runs a key's command as its hidden button would.
    void RunCommand(int id);
    void OnTimer(int id) override;

    bool IsPolling() const { return m_bPolling; }
    // A failed request lets in the input that came while it waited: only
    // STOP is taken then (PanelStop).
    bool LettingInput() const { return m_stop.LettingInput(); }
    // A tick's reads are under way.
    bool IsTickRunning() const { return m_nPollStep >= 0; }
    // The word the poll last read from a register (0 before).
    std::uint16_t Word(int reg) const;
    // An item's entry of the item combos ("3: DC Voltage"), its number on
    // the display and its value with the unit on a monitor line; "" for no
    // item.
    QString ItemText(int item) const;
    QString DisplayText(int item) const;
    QString LineText(int item) const;
    // The wire value of FREQ.SET's text by the rule of every panel box
    // (monitor/valuebox.h): hundredths of a hertz within the limits.
    std::optional<long> FrequencyToSend(const QString& text, long lower, long upper);
    // The frequency limits for a typed frequency, in hundredths of a hertz:
    // read from the drive or taken from the poll; false after a failed read
    // (said as FailFreqSet says it).
    bool ReadFreqLimits(long& lower, long& upper);
    // FREQ.SET's text finer than the drive's steps, refused with the tool's
    // message before anything is sent; false for any other text.
    bool RefuseFinerThanSteps(const QString& text);
    // A failed request of FREQ.SET (its limits, its write), said as the
    // keypad's own requests are (PanelStop::FailRequest).
    void FailFreqSet(const PanelExchange& failed, unsigned textId);
    void FailFreqSet(const PanelExchange& failed, const ExchangeTexts& texts);

    // Drawing: what the picture's widget paints; the monitor lines are
    // brought up to date on the way.
    void OnPaint(QPainter& painter);
    void DrawPicture(QPainter& painter);
    void DrawKnobPointer(QPainter& painter);
    void DrawSourceLamps(QPainter& painter);
    void DrawIndicatorLamps(QPainter& painter);
    void UpdateMonitorLines();
    void DrawDisplay(QPainter& painter);
    void DrawDisplayDigits(QPainter& painter, const QString& text);

    int m_bMonitorValid = 0; // a monitor read succeeded: display and lines are drawn
    int m_bRunSourceComm = 0;
    int m_bFreqSourceComm = 0;
    std::uint16_t m_wStatusWord = 0;
    std::uint16_t m_wFreqLower = 0;
    std::uint16_t m_wFreqUpper = 0;
    int m_nStation = 0;
    int m_nStationIndex = 0;
    int m_nDisplayItem = 0;
    std::array<int, 4> m_nLineItem {};
    QString m_strFreq;
    int m_bFillFreqBox = 0;
    // The knob
    int m_bKnobActive = 0;
    int m_bKnobDrag = 0;
    int m_bFirstPoll = 1;
    std::array<QPoint, 3> m_ptKnob {};

    std::array<QComboBox*, 5> m_cbItem {}; // lines 4..1, display
    QComboBox* m_cbStation = nullptr;
    CFreqSetEdit* m_FreqEdit = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QComboBox* DisplayCombo() const { return m_cbItem[4]; }
    const MonitorRegister* ItemEntry(int item) const;
    const KeypadKey* KeyOf(int id) const;
    // The caption of a key's button, as a failure names it.
    QString KeyCaption(int id) const;
    void PostCommand(int id);
    // RUN, STOP and FWD/REV: read the command word, change it, write it;
    // true when the drive answered each frame.
    bool CommandKey(const KeypadKey& key);
    // STOP's frames (PanelStop): true when the drive answered.
    bool StopDrive();
    void StepDisplayItem(int step);
    void EnableFreqBox(bool enable);

    // The poll: a tick's reads one per turn of the event loop.
    void ReleaseKnob();
    void PollStep();
    void ScheduleStep();
    void TakeWords(const KeypadRead& read);
    void FinishTick();
    // A failed exchange of a tick: the tick ends; one that says so (or a
    // failed link) stops every poll of the link, then shows the text.
    void FailTick(const PanelExchange& exchange, unsigned textId);
    void StartPolling();
    void StopPolling();
    void PlaceKnob();
    void RepaintAfterPoll();

    const KeypadSettings& m_tool;
    PanelHost& m_host;
    LinkWatch m_watch {[this] { StopPolling(); }, [this] { StartPolling(); }};
    PanelStop m_stop {this, [this] { return StopDrive(); }, m_tool.requestFailed};
    CKeyPadPicture* m_picture = nullptr;
    std::array<QLabel*, 4> m_stLine {};
    std::map<int, std::uint16_t> m_words;
    bool m_bPolling = false;
    int m_nPollStep = -1;
    unsigned m_nPollGeneration = 0;
};
