// The keypad window: controls, keys, clicks, the knob's drag and the poll.
#include "monitor/keypaddlg.h"

#include "monitor/keypadknob.h"
#include "monitor/keypadpicture.h"
#include "platform/atoi.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {
// The controls stand right of the picture.
constexpr int kColumn = 308;
constexpr int kColumnWidth = 214;
// The frequency box's label, naming it in messages too.
const QString kFreqSetName = QStringLiteral("FREQ.SET");
} // namespace

// Keeps references to the tool settings and the host, not copies, so both must outlive the window.
CKeyPadDlg::CKeyPadDlg(const KeypadSettings& tool, PanelHost& host, QWidget* parent)
    : CDialog(tool.templateId, parent)
    , m_nDisplayItem(tool.firstDisplayItem)
    , m_nLineItem(tool.firstLineItems)
    , m_tool(tool)
    , m_host(host)
{
    if (tool.knob)
        m_ptKnob = tool.knob->rest;
    setWindowTitle(tool.caption);
    // Set before BuildControls, which measures the station label and the button captions in the
    // panel's font.
    setFont(QFont(tool.fontFamily, 8));
    BuildControls();
}

CKeyPadDlg::~CKeyPadDlg() = default;

void CKeyPadDlg::BuildControls()
{
    const int height = std::max(m_tool.picture.height(), 400);
    setFixedSize(kColumn + kColumnWidth + 6, height);

    // The picture under everything, the whole window: the lamps of the
    // right column are painted too.
    m_picture = new CKeyPadPicture(*this);
    m_picture->setGeometry(rect());

    // Frames next: the controls and the painted lamps lie on top of them.
    auto* sources = new QGroupBox(this);
    // The source lamps are painted at fixed picture coordinates, so this frame is placed from the
    // first lamp. The monitor frame and the FREQ.SET row then follow from its bottom edge.
    sources->setGeometry(kColumn - 3, m_tool.sourceLamps[0].y() - 12, kColumnWidth, 52);
    auto* monitor = new QGroupBox(m_tool.monitorLabel, this);
    monitor->setGeometry(kColumn - 3, sources->geometry().bottom() + 6, kColumnWidth, 218);

    // The label as wide as its text in the panel's font, the combo after it.
    auto* stationLabel = new QLabel(m_tool.stationLabel, this);
    const int labelWidth = std::max(70, stationLabel->sizeHint().width());
    stationLabel->setGeometry(kColumn, 10, labelWidth, 20);
    m_cbStation = AddControl(m_tool.stationCombo, new QComboBox(this));
    m_cbStation->setGeometry(kColumn + labelWidth + 4, 8, 80, 22);
    connect(m_cbStation, &QComboBox::activated, this, [this] { OnSelchangeStation(); });

    // All five combos get the same list in item order, so a combo's index is the item number
    // itself. The last one selects the item on the display, the other four those of the monitor
    // lines.
    for (size_t i = 0; i < m_cbItem.size(); ++i) {
        auto* combo = AddControl(m_tool.itemCombos[i], new QComboBox(this));
        for (int item = 0; item < int(m_tool.items.size()); ++item)
            combo->addItem(ItemText(item));
        m_cbItem[i] = combo;
    }
    DisplayCombo()->setGeometry(kColumn, 38, kColumnWidth - 6, 22);
    connect(DisplayCombo(), &QComboBox::activated, this, [this] { OnSelchangeDisplayItem(); });

    const char* const sourceTexts[2] = {"COMM. SEQ (00-02)", "COMM. REF (00-05)"};
    for (size_t i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(sourceTexts[i]), this);
        label->setGeometry(m_tool.sourceLamps[i].x() + 20, m_tool.sourceLamps[i].y() - 2, 150, 18);
    }

    const int top = monitor->geometry().top() + 18;
    for (int line = 0; line < 4; ++line) {
        auto* number = new QLabel(QStringLiteral("%1:").arg(line + 1), this);
        number->setGeometry(kColumn + 6, top + 24 * line, 18, 20);
        m_stLine[size_t(line)] = AddControl(m_tool.lineStatics[size_t(line)], new QLabel(this));
        m_stLine[size_t(line)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_stLine[size_t(line)]->setGeometry(kColumn + 26, top + 24 * line, kColumnWidth - 40, 20);

        auto* itemNumber = new QLabel(QStringLiteral("%1:").arg(line + 1), this);
        itemNumber->setGeometry(kColumn + 6, top + 100 + 24 * line, 18, 20);
        // Combo 1026 is line 1: the combos run from line 4 to line 1.
        QComboBox* combo = m_cbItem[size_t(3 - line)];
        combo->setGeometry(kColumn + 26, top + 98 + 24 * line, kColumnWidth - 40, 22);
        connect(combo, &QComboBox::activated, this, [this, line] { OnSelchangeLine(line); });
    }

    const int freqTop = monitor->geometry().bottom() + 14;
    auto* freqLabel = new QLabel(kFreqSetName, this);
    freqLabel->setGeometry(kColumn, freqTop + 2, 64, 20);
    m_FreqEdit = AddControl(m_tool.freqEdit, new CFreqSetEdit(*this));
    m_FreqEdit->setGeometry(kColumn + 66, freqTop, 96, 22);
    auto* hz = new QLabel(QStringLiteral("Hz"), this);
    hz->setGeometry(kColumn + 168, freqTop + 2, 30, 20);

    for (const KeypadButton& button : m_tool.buttons) {
        QPushButton* widget = AddButton(button.id, button.caption);
        widget->setAutoDefault(false);
        if (const KeypadKey* key = KeyOf(button.id); key && key->action == KeyAction::Stop)
            StopInput::Mark(widget);
        widget->setVisible(button.visible);
        OnButton(button.id, [this, id = button.id] { RunCommand(id); });
    }
    // The visible key buttons stand in a row under the FREQ.SET box.
    int x = kColumn;
    for (const KeypadButton& button : m_tool.buttons) {
        if (!button.visible)
            continue;
        QWidget* widget = GetDlgItem(button.id);
        widget->setGeometry(x, freqTop + 30, 50, 24);
        // A caption wider than its button is set smaller rather than cut.
        QFont font = widget->font();
        // Measured against 44 of the button's 50 pixels to leave a margin at the sides. The size
        // stops at 6 points even if the caption is still too wide.
        while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(button.caption) > 44)
            font.setPointSize(font.pointSize() - 1);
        widget->setFont(font);
        x += 52;
    }
}

BOOL CKeyPadDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // FREQ.SET shows the drive's frequency command or nothing: never a
    // value that a focus change could send in place of the drive's.
    m_nStation = FillStationCombo(m_cbStation, m_host.PanelStations(), m_nStationIndex);
    DisplayCombo()->setCurrentIndex(m_tool.firstDisplayItem);
    if (m_tool.readCurrentAtOpen)
        m_FreqEdit->setText(m_FreqEdit->ReadCurrent());
    // Arms a single fill of the box, which TakeWords carries out and then disarms.
    m_bFillFreqBox = 1;
    StartPolling();
    return TRUE;
}

// Runs at opening and again as m_watch's restart callback, so it has to set up everything
// StopPolling takes down.
void CKeyPadDlg::StartPolling()
{
    m_bPolling = true;
    m_watch.Start(m_host.PanelPort());
    SetTimer(kPollTimer, kPollMs);
}

void CKeyPadDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, m_tool.itemCombos[4], m_nDisplayItem);
    for (size_t line = 0; line < 4; ++line)
        DDX_CBIndex(pDX, m_tool.itemCombos[3 - line], m_nLineItem[line]);
    DDX_Text(pDX, m_tool.freqEdit, m_strFreq);
}

void CKeyPadDlg::OnSelchangeStation()
{
    m_nStationIndex = m_cbStation->currentIndex();
    // Each exchange is opened with the m_nStation of that moment, so a new station applies from
    // the next exchange on, even in the middle of a tick.
    m_nStation = Atoi(m_cbStation->currentText());
}

void CKeyPadDlg::OnSelchangeDisplayItem()
{
    m_nDisplayItem = DisplayCombo()->currentIndex();
    // The box takes input only while item 0 is displayed. Where the tool ties it to the frequency
    // source, the drive must also take its frequency from communication; TakeWords then repeats
    // this test whenever it gets the source register.
    EnableFreqBox(m_nDisplayItem == 0 && (m_bFreqSourceComm || !m_tool.freqBoxFollowsSource));
}

void CKeyPadDlg::OnSelchangeLine(int line) { m_nLineItem[size_t(line)] = m_cbItem[size_t(3 - line)]->currentIndex(); }

void CKeyPadDlg::EnableFreqBox(bool enable) { m_FreqEdit->setEnabled(enable); }

// ------------------------------------------------------------------ keys

const KeypadKey* CKeyPadDlg::KeyOf(int id) const
{
    for (const KeypadKey& key : m_tool.keys)
        if (key.id == id)
            return &key;
    return nullptr;
}

QString CKeyPadDlg::KeyCaption(int id) const
{
    for (const KeypadButton& button : m_tool.buttons)
        if (button.id == id)
            return button.caption;
    return QString();
}

void CKeyPadDlg::PostCommand(int id)
{
    // The key's exchange runs after the click has been handled.
    QTimer::singleShot(0, this, [this, id] { RunCommand(id); });
}

void CKeyPadDlg::RunCommand(int id)
{
    const KeypadKey* key = KeyOf(id);
    // Buttons and picture keys both end here, so this one test drops everything except STOP while
    // a failed request lets in the waiting input.
    if (LettingInput() && !(key && key->action == KeyAction::Stop))
        return;
    // Set is compared before the key lookup, because it may have no entry in the key table. The
    // second test keeps id 0 from counting as Set when setButton is 0.
    if (id == m_tool.setButton && id != 0) {
        OnFreqSet();
        return;
    }
    if (!key)
        return;
    switch (key->action) {
    case KeyAction::Run: OnRun(); break;
    case KeyAction::Stop: OnStop(); break;
    case KeyAction::FwdRev: OnFwdRev(); break;
    case KeyAction::Up: OnUp(); break;
    case KeyAction::Down: OnDown(); break;
    }
}

void CKeyPadDlg::OnRun()
{
    for (const KeypadKey& key : m_tool.keys)
        if (key.action == KeyAction::Run)
            CommandKey(key);
}

// Sends nothing itself: m_stop decides when to call back StopDrive, which does the exchange.
void CKeyPadDlg::OnStop() { m_stop.Press(); }

bool CKeyPadDlg::StopDrive()
{
    for (const KeypadKey& key : m_tool.keys)
        if (key.action == KeyAction::Stop)
            return CommandKey(key);
    // A tool without a STOP key has nothing to send, which counts as success.
    return true;
}

void CKeyPadDlg::OnFwdRev()
{
    for (const KeypadKey& key : m_tool.keys)
        if (key.action == KeyAction::FwdRev)
            CommandKey(key);
}

// Reads the command word, changes only the key's own bits and writes it back, so the other bits
// keep what the drive had. A key whose effect is already there returns true without a write. With
// 0x0003 read, RUN writes nothing because bit 0 is set, while FWD/REV writes 0x0001.
bool CKeyPadDlg::CommandKey(const KeypadKey& key)
{
    const bool stop = key.action == KeyAction::Stop;
    PanelExchange exchange = stop ? PanelExchange::ForStop(m_host.PanelPort(), m_nStation)
                                  : PanelExchange(m_host.PanelPort(), m_nStation);
    // STOP's failure says what it left running; any other key's, what failed
    // (after a STOP pressed while it waited).
    const auto fail = [&](unsigned textId, const LinkMayRun& mayRun = {}) {
        if (stop)
            SayStopFailure(exchange, m_tool.keyRead, m_tool.stopFailure, m_nStation);
        else
            m_stop.FailRequest(exchange, KeyCaption(key.id), textId, mayRun);
        return false;
    };
    // Nothing has been written at this point, so the failure is passed on with the empty mayRun.
    if (!exchange.Read(kCommandRegister, 1, key.send))
        return fail(exchange.FailureText(m_tool.keyRead));
    const std::uint16_t word = exchange.Word(0);
    std::uint16_t changed = word;
    switch (key.action) {
    case KeyAction::Run:
        if (word & 0x0001)
            return true;
        changed = word | 0x0001;
        break;
    case KeyAction::Stop:
        // A jog alone turns the motor too: STOP ends it as it ends a run.
        if (!(word & m_tool.stopClears))
            return true;
        // The cast brings the complement, computed as an int, back to 16 bits. With a mask of
        // 0x0005, a word of 0x0007 becomes 0x0002: the direction bit survives the stop.
        changed = word & std::uint16_t(~m_tool.stopClears);
        break;
    case KeyAction::FwdRev: changed = word ^ 0x0002; break;
    default: return true;
    }
    // A write that fails may still have reached the drive, so the old and the changed word both go
    // to MotorMayRun, which works out what the message has to say about the motor.
    if (!exchange.Write(kCommandRegister, changed, key.send))
        return fail(key.writeFailed,
                    MotorMayRun(exchange, word, changed, m_tool.stopClears, m_tool.stopFailure, KeyCaption(key.id)));
    return true;
}

void CKeyPadDlg::OnUp() { StepDisplayItem(1); }

void CKeyPadDlg::OnDown() { StepDisplayItem(-1); }

void CKeyPadDlg::StepDisplayItem(int step)
{
    // The keys cycle through the first items; the selection changes
    // without a selection-change notification.
    // UP from beyond the cycle falls back into it; DOWN steps down from anywhere.
    const int n = m_tool.upDownCycle;
    const int s = DisplayCombo()->currentIndex() + step;
    // With a cycle of 5, UP from 4 gives 5 % 5 = 0 and UP from 7 gives 8 % 5 = 3. DOWN from 0
    // gives -1 + 5 = 4, and DOWN from 7 gives 6. The cycle must not be 0, since UP divides by it.
    if (step > 0)
        DisplayCombo()->setCurrentIndex(s < n ? s : s % n);
    else
        DisplayCombo()->setCurrentIndex(s < 0 ? s + n : s);
}

void CKeyPadDlg::OnFreqSet()
{
    // UpdateData copies the box into m_strFreq, so the step check sees the current text. Both
    // tests come before the exchange is opened, so a refused text causes no traffic.
    if (!UpdateData(TRUE) || RefuseFinerThanSteps(m_strFreq))
        return;
    long lower = 0;
    long upper = 0;
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    // Reads the limits from the drive even where the tool also polls them; the write below goes
    // through the same exchange.
    if (!ReadFrequencyLimits(exchange, m_tool.limits, lower, upper)) {
        FailFreqSet(exchange, m_tool.limitTexts);
        return;
    }
    const std::optional<long> value = FrequencyToSend(m_strFreq, lower, upper);
    if (!value)
        return;
    if (exchange.Write(kFrequencyRegister, int(*value)))
        AfxMessageBox(m_tool.setSuccess, MB_OK);
    else
        FailFreqSet(exchange, exchange.FailureText(m_tool.setTexts));
}

bool CKeyPadDlg::RefuseFinerThanSteps(const QString& text)
{
    return RefuseFrequencyFinerThanSteps(m_tool.finerThanSteps, m_nStation, kFreqSetName, text, 2);
}

void CKeyPadDlg::FailFreqSet(const PanelExchange& failed, unsigned textId)
{
    m_stop.FailRequest(failed, kFreqSetName, textId);
}

void CKeyPadDlg::FailFreqSet(const PanelExchange& failed, const ExchangeTexts& texts)
{
    m_stop.FailRequest(failed, kFreqSetName, texts);
}

std::optional<long> CKeyPadDlg::FrequencyToSend(const QString& text, long lower, long upper)
{
    // Text and limits meet in hundredths of a hertz: 50.00 in the box is compared and sent as
    // 5000.
    return ValueToSend(m_FreqEdit, text, {lower, upper, 2}, m_tool.beyondRange);
}

bool CKeyPadDlg::ReadFreqLimits(long& lower, long& upper)
{
    // The polled limits cost no exchange, but both are 0 until a poll read has covered the two
    // limit registers.
    if (m_tool.limitsFromPoll) {
        lower = m_wFreqLower;
        upper = m_wFreqUpper;
        return true;
    }
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    if (ReadFrequencyLimits(exchange, m_tool.limits, lower, upper))
        return true;
    FailFreqSet(exchange, m_tool.limitTexts);
    return false;
}

// ---------------------------------------------------------- mouse, keys

void CKeyPadDlg::OnLButtonDown(const QPoint& point)
{
    if (m_tool.knob && KnobContains(*m_tool.knob, point)) {
        // Only starts the drag. Its end is noticed by OnTimer, which finds the left button up
        // while this flag is still set.
        m_bKnobDrag = 1;
        m_bKnobActive = 1;
        m_picture->update(m_tool.knob->area);
    }
    const KeypadHotArea* hot = HotAreaAt(m_tool, point);
    if (!hot)
        return;
    // The flag starts at 0 and is set by the poll, so such a key is also refused until register
    // 00-02 has been read as 2.
    if (hot->needsRunSource && !m_bRunSourceComm) {
        AfxMessageBox(m_tool.runSourceError, MB_OK);
        return;
    }
    PostCommand(hot->command);
}

bool CKeyPadDlg::IsStopAt(const QPoint& point) const
{
    const KeypadHotArea* hot = HotAreaAt(m_tool, point);
    const KeypadKey* key = hot ? KeyOf(hot->command) : nullptr;
    return key && key->action == KeyAction::Stop;
}

QRegion CKeyPadDlg::StopRegion() const
{
    QRegion stops;
    for (const KeypadHotArea& hot : m_tool.hotAreas) {
        // A QRect made from two corner points includes both, so the right and bottom pixels of the
        // area belong to the STOP key.
        if (const KeypadKey* key = KeyOf(hot.command); key && key->action == KeyAction::Stop)
            stops += QRect(QPoint(hot.area.left, hot.area.top), QPoint(hot.area.right, hot.area.bottom));
    }
    return stops;
}

// Serves the user's drag and also PlaceKnob, which calls it with a pretended left button so that a
// polled position takes the same path as a dragged one.
void CKeyPadDlg::OnMouseMove(Qt::MouseButtons buttons, const QPoint& point)
{
    if (!m_tool.knob)
        return;
    const KeypadKnob& knob = *m_tool.knob;
    m_bKnobActive = 1;
    // Without the communication source the pointer goes back to its rest position and no frequency
    // reaches the box, whatever the buttons are.
    if (knob.restsWithoutFreqSource && !m_bFreqSourceComm) {
        m_ptKnob = knob.rest;
        return;
    }
    // Mere hovering ends here: a move counts only after a press on the knob and with the left
    // button as the only one down.
    if (!m_bKnobDrag || buttons != Qt::LeftButton) {
        m_bKnobActive = 0;
        m_picture->update(knob.area);
        return;
    }
    const std::optional<KnobPointer> pointer = KnobDrag(knob, point, m_wFreqLower, m_wFreqUpper);
    if (!pointer)
        return;
    m_ptKnob = pointer->points;
    // While either flag is set, the move comes before or from PlaceKnob and must not replace the
    // box's text with a frequency worked out from the pointer's position.
    if (pointer->frequency && !m_bFirstPoll && !m_FreqEdit->m_bWritten)
        m_FreqEdit->setText(QString::asprintf("%.2f", *pointer->frequency * 0.01));
    m_picture->update(knob.area);
}

void CKeyPadDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter never presses a button and never closes the keypad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    CDialog::keyPressEvent(event);
}

// ------------------------------------------------------------------ poll

std::uint16_t CKeyPadDlg::Word(int reg) const
{
    const auto it = m_words.find(reg);
    return it == m_words.end() ? 0 : it->second;
}

void CKeyPadDlg::OnTimer(int id)
{
    // A tick still under way, or its failure, lets this one pass.
    if (id != kPollTimer || !m_bPolling || m_nPollStep >= 0 || LettingInput())
        return;
    // Marks the tick as running, so further timer events return above until the step is back at
    // -1.
    m_nPollStep = 0;
    if (m_tool.knob && m_bKnobDrag && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        ReleaseKnob();
        // ReleaseKnob sets the step to -1 on each path that sent nothing or failed, so 0 here
        // means the frequency was written. The reads then begin on the next turn, as the write has
        // used this one.
        if (m_nPollStep >= 0)
            ScheduleStep();
        return;
    }
    PollStep();
}

void CKeyPadDlg::ReleaseKnob()
{
    // The released knob writes the frequency the box then holds.
    m_bKnobDrag = 0;
    m_picture->update(m_tool.knob->area);
    if (!m_bFreqSourceComm) {
        // Reset before the message, because timers go on firing while a modal box is open. Left at
        // 0, the step would hold back every later tick.
        m_nPollStep = -1;
        AfxMessageBox(m_tool.freqSourceError, MB_OK);
        return;
    }
    // Takes the text in the box, not the pointer's position, and checks it against the limits of
    // the last poll instead of reading them again.
    const std::optional<long> value = FrequencyToSend(m_FreqEdit->text(), m_wFreqLower, m_wFreqUpper);
    if (!value) {
        m_nPollStep = -1;
        return;
    }
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    if (!exchange.Write(kFrequencyRegister, int(*value), m_tool.pollSend)) {
        // The tick ends; the write is the knob's own request.
        m_nPollStep = -1;
        ++m_nPollGeneration;
        FailFreqSet(exchange, exchange.FailureText(m_tool.poll.front().texts));
        return;
    }
    m_FreqEdit->setModified(false); // sent
}

void CKeyPadDlg::PollStep()
{
    // The poll table needs at least one read. Past the first, the index stays in range because the
    // step is compared with the table's size after each increment.
    const KeypadRead& read = m_tool.poll[size_t(m_nPollStep)];
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    if (!exchange.Read(read.reg, read.count, m_tool.pollSend)) {
        FailTick(exchange, exchange.FailureText(read.texts));
        return;
    }
    // Words are filed under their register address before TakeWords runs, since it looks them up
    // through Word. A read of 3 from 0x2520 fills 0x2520 to 0x2522.
    for (int k = 0; k < read.count; ++k)
        m_words[read.reg + k] = exchange.Word(k);
    TakeWords(read);

    if (size_t(++m_nPollStep) < m_tool.poll.size())
        ScheduleStep();
    else
        FinishTick();
}

void CKeyPadDlg::ScheduleStep()
{
    // The next read after the event loop has had its turn; a tick that
    // failed or stopped meanwhile goes no further.
    const unsigned generation = m_nPollGeneration;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_nPollGeneration || m_nPollStep < 0)
            return;
        // Held as the poll's timer is while a failure is decided.
        if (LettingInput()) {
            // Drops the rest of this tick without a message; the next tick starts over at the
            // first read.
            m_nPollStep = -1;
            return;
        }
        PollStep();
    });
}

void CKeyPadDlg::TakeWords(const KeypadRead& read)
{
    // The upper end is exclusive: a read of 2 from 0x000C covers 0x000C and 0x000D but not 0x000E.
    // Registers outside this read leave their members as an earlier read set them.
    const auto covers = [&read](int reg) { return reg >= read.reg && reg < read.reg + read.count; };
    if (covers(kRunSourceRegister))
        m_bRunSourceComm = Word(kRunSourceRegister) == kRunSourceComm;
    if (covers(kFreqSourceRegister)) {
        m_bFreqSourceComm = Word(kFreqSourceRegister) == m_tool.freqSourceComm;
        if (m_tool.freqBoxFollowsSource)
            EnableFreqBox(m_bFreqSourceComm && m_nDisplayItem == 0);
    }
    // Both limits must come from the same read, so the pair is replaced together and never mixes
    // two polls.
    if (m_tool.limitsFromPoll && covers(kUpperLimitRegister) && covers(kUpperLimitRegister + 1)) {
        m_wFreqUpper = Word(kUpperLimitRegister);
        m_wFreqLower = Word(kUpperLimitRegister + 1);
    }
    if (covers(kStatusRegister))
        m_wStatusWord = Word(kStatusRegister);
    if (read.showsMonitor)
        m_bMonitorValid = 1;
    // The fill stays armed while the source is not communication, so it can still happen after the
    // drive is switched over. The value comes from m_words, so this read or an earlier one must
    // cover 0x2523; a word of 5000 shows as 50.00.
    if (read.fillsFreqBox && m_bFreqSourceComm && m_bFillFreqBox) {
        m_FreqEdit->setText(QString::asprintf("%.2f", Word(kFrequencyMonitor) * 0.01));
        m_bFillFreqBox = 0;
    }
}

void CKeyPadDlg::FinishTick()
{
    m_nPollStep = -1;
    // The knob is placed after the first complete tick and whenever the box reports a written
    // text. On other ticks it stays where the user left it.
    if (m_tool.knob && (m_bFirstPoll || m_FreqEdit->m_bWritten))
        PlaceKnob();
    RepaintAfterPoll();
}

void CKeyPadDlg::FailTick(const PanelExchange& exchange, unsigned textId)
{
    // The tick is closed and its queued step made void before FailPoll runs, since that may show a
    // message while events go on. StopPolling is handed over as a callback, so m_stop decides
    // whether the poll ends or only this tick.
    m_nPollStep = -1;
    ++m_nPollGeneration;
    RepaintAfterPoll();
    m_stop.FailPoll(exchange, textId, [this] { StopPolling(); });
}

void CKeyPadDlg::StopPolling()
{
    // Stopped: a key never restarts it; reopening does, or a STOP the drive
    // took while the failure that stopped it was said.
    m_watch.Stop();
    KillTimer(kPollTimer);
    m_bPolling = false;
    // Ends a tick that is half done as well: a step already queued finds the generation changed
    // and reads nothing.
    m_nPollStep = -1;
    ++m_nPollGeneration;
}

void CKeyPadDlg::PlaceKnob()
{
    const KeypadKnob& knob = *m_tool.knob;
    long target = Word(kFrequencyMonitor);
    // The first placement uses the polled word as it is. Later ones use either that word or the
    // box's text, as the knob's settings say, and a value outside the limits gives a target of 0.
    if (!m_bFirstPoll) {
        const QString text = knob.placesFromDrive ? QString::asprintf("%.2f", Word(kFrequencyMonitor) * 0.01)
                                                  : m_FreqEdit->text();
        const double hundredths = Atof(text) * 100;
        target = m_wFreqLower <= hundredths && hundredths <= m_wFreqUpper ? long(hundredths) : 0;
    }
    // The position within the limits, 0 at the lower and 1 at the upper: a target of 3000 between
    // 0 and 6000 gives 0.5.
    const float r = float(target - m_wFreqLower) / float(m_wFreqUpper - m_wFreqLower);
    // Raised just for the call below, because OnMouseMove ignores a move without a drag.
    m_bKnobDrag = 1;
    OnMouseMove(Qt::LeftButton, KnobPlacement(knob, r));
    m_bKnobDrag = 0;
    // Cleared only after the move, as OnMouseMove reads this flag and m_bFirstPoll to leave the
    // box alone. Clearing them also keeps FinishTick from placing the knob again on the next tick.
    m_FreqEdit->m_bWritten = 0;
    m_bFirstPoll = 0;
}

void CKeyPadDlg::RepaintAfterPoll()
{
    // Only queues the painting. OnPaint also renews the monitor lines, so their labels follow the
    // poll through these repaints.
    for (const QRect& rect : m_tool.repaint)
        m_picture->update(rect);
}
