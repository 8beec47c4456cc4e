#pragma once
// One poll of the online monitor on a thread of its own: it reads the
// drive's logic state and element states and hands what it read to the
// ladder view on the view's thread. It touches nothing of the view.
#include "platform/serial.h"
#include "platform/wintypes.h"

#include <QThread>

#include <functional>

#include <array>
#include <cstdint>

class CDriveSerial;
class LadderProgram;
class LadderStates;

// Element states as the poll reads them: Q[2], I[8], M[15], F[8], T[8],
// C[8], G[8].
constexpr int kPolledStates = 57;
using PolledStates = std::array<BYTE, kPolledStates>;

// What one poll found.
struct MonitorPoll {
    bool answered = false;  // every request had its reply
    bool plcRunning = true; // 0xA600 read 1 (0: the logic has stopped)
    PolledStates states {};
    // Stamps of the view when the poll began: its monitor session, its
    // count of forced elements and the link polled.
    int session = 0;
    int forceSerial = 0;
    CSerial::LinkId link = 0;
};

// The letter and number of a polled state.
struct PolledElement {
    char letter;
    int number;
};
PolledElement PolledElementAt(int index);
// The index of an element's polled state; -1 for one the poll does not read.
int PolledIndexOf(char letter, int number);
// The states of the element-state words 0xA401-0xA407 (bit k of a byte is
// element k + 1): I in the high byte of the first, T, C, M1-M8 (M9-M15 in
// bits 0-6 of its low byte), F, G, and Q in bits 0-1 of the last's high
// byte. Inputs past inputCount read 0.
PolledStates UnpackElementStates(const std::array<std::uint16_t, 7>& words, int inputCount);
// What a poll shows: the power flow of the program from the element states
// as they stand (the last poll's and any forced since), then the polled
// states taken in and the cells lit by them. Coils and blocks are not
// evaluated: their states come from the drive.
void ShowPolledStates(LadderStates& view, const LadderProgram& program, const PolledStates& states, int inputCount);

class CMyThread : public QThread {
    Q_OBJECT
public:
    // The result goes to `deliver`, on the thread of `view`, once the poll is
    // done. The view outlives the thread: it waits for it before it goes.
    CMyThread(QObject* view, std::function<void(const MonitorPoll&)> deliver, CDriveSerial* port, int station,
              int inputCount, int session, int forceSerial);

    // The drive I/O of one poll: 0xA600, then the seven element-state words.
    static MonitorPoll PollMonitor(CDriveSerial* port, int station, int inputCount);

protected:
    void run() override;

private:
    QObject* m_view;
    std::function<void(const MonitorPoll&)> m_deliver;
    CDriveSerial* m_port;
    CSerial::LinkId m_link;
    int m_station;
    int m_inputCount;
    int m_session;
    int m_forceSerial;
};
