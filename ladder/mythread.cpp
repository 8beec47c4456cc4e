/*
 * Reads the drive's run state and element states in one poll and turns the register words into a
 * flat array of states. The run method stamps the result with the session, force count and link of
 * its construction and queues it to the view's thread. ShowPolledStates carries such an array into
 * the ladder's states. One table ties array positions to element letters and numbers in both
 * directions.
 */
#include "ladder/mythread.h"
#include "common/driveserial.h"
#include "ladder/ladderstates.h"

namespace {
constexpr int kRunStateRegister = 0xA600;
constexpr int kElementStateRegister = 0xA401;

// Where each kind starts among the polled states, in the order the poll
// keeps them.
struct PolledKind {
    char letter;
    int first;
    int count;
};
// Each first is the sum of the counts before it, and the total must stay kPolledStates (49 + 8 =
// 57); a gap would leave an index without an element.
constexpr PolledKind kPolledKinds[] = {
    {'Q', 0, 2}, {'I', 2, 8}, {'M', 10, 15}, {'F', 25, 8}, {'T', 33, 8}, {'C', 41, 8}, {'G', 49, 8},
};
} // namespace

PolledElement PolledElementAt(int index)
{
    for (const PolledKind& kind : kPolledKinds) {
        if (index >= kind.first && index < kind.first + kind.count)
            return {kind.letter, index - kind.first + 1};
    }
    return {' ', 0};
}

// M15 gives 10 + 15 - 1 = 24, while M16 gives -1 rather than running into the F states.
int PolledIndexOf(char letter, int number)
{
    for (const PolledKind& kind : kPolledKinds) {
        if (kind.letter == letter)
            return number >= 1 && number <= kind.count ? kind.first + number - 1 : -1;
    }
    return -1;
}

PolledStates UnpackElementStates(const std::array<std::uint16_t, 7>& words, int inputCount)
{
    PolledStates states {};
    // The result of PolledIndexOf is used directly as an index, so no count may exceed the
    // table's; hence the cap of 8 on the inputs.
    const auto bits = [&states](char letter, unsigned byte, int count) {
        for (int k = 0; k < count; ++k)
            states[size_t(PolledIndexOf(letter, k + 1))] = (byte >> k) & 1;
    };
    const auto high = [&words](int word) { return unsigned(words[size_t(word)] >> 8); };
    bits('I', high(0), std::min(inputCount, 8));
    bits('T', high(1), 8);
    bits('C', high(2), 8);
    bits('M', high(3), 8);
    for (int k = 0; k < 7; ++k)
        states[size_t(PolledIndexOf('M', 9 + k))] = (words[3] >> k) & 1;
    bits('F', high(4), 8);
    bits('G', high(5), 8);
    bits('Q', high(6), 2);
    return states;
}

void ShowPolledStates(LadderStates& view, const LadderProgram& program, const PolledStates& states, int inputCount)
{
    view.UpdateCellStates(program, 1, inputCount);
    for (int column = 1; column <= 3; ++column)
        view.PowerFlow(program, column, PowerFlowRule::Monitor);
    for (int i = 0; i < kPolledStates; ++i) {
        const PolledElement element = PolledElementAt(i);
        view.SetState(element.letter, element.number, states[size_t(i)]);
    }
    view.UpdateCellStates(program, 2, inputCount);
}

CMyThread::CMyThread(QObject* view, std::function<void(const MonitorPoll&)> deliver, CDriveSerial* port, int station,
                     int inputCount, int session, int forceSerial)
    : m_view(view)
    , m_deliver(std::move(deliver))
    , m_port(port)
    , m_link(CSerial::LinkOf(port))
    , m_station(station)
    , m_inputCount(inputCount)
    , m_session(session)
    , m_forceSerial(forceSerial)
{
}

MonitorPoll CMyThread::PollMonitor(CDriveSerial* port, int station, int inputCount)
{
    MonitorPoll poll;
    std::uint16_t running = 0;
    constexpr auto watched = CSerial::Watch::Yes;
    if (!port || !ReadHoldingRegisters(*port, station, kRunStateRegister, 1, &running, watched))
        return poll;
    poll.answered = true;
    // A stopped logic counts as answered, and its element states stay 0 as the second read is
    // skipped.
    if (running == 0) {
        poll.plcRunning = false;
        return poll;
    }
    std::array<std::uint16_t, 7> words {};
    if (!ReadHoldingRegisters(*port, station, kElementStateRegister, int(words.size()), words.data(), watched)) {
        // plcRunning is still true here, so a receiver has to look at answered first.
        poll.answered = false;
        return poll;
    }
    poll.states = UnpackElementStates(words, inputCount);
    return poll;
}

void CMyThread::run()
{
    MonitorPoll poll = PollMonitor(m_port, m_station, m_inputCount);
    poll.session = m_session;
    poll.forceSerial = m_forceSerial;
    poll.link = m_link;
    // The lambda holds its own copies of deliver and poll, so the queued call needs nothing of
    // this thread object.
    QMetaObject::invokeMethod(m_view, [deliver = m_deliver, poll] { deliver(poll); }, Qt::QueuedConnection);
}
