#pragma once
#include "common/driveserial.h"
#include "common/judgeddrives.h"
#include "common/registerruns.h"
#include "common/stationlist.h"
#include "orca/strings.h"
#include "platform/wintypes.h"

#include <QString>
#include <memory>
#include <vector>

namespace orca {

// The drive settings the tool keeps a copy of and a write goes by.
inline constexpr int kControlModeRegister = 0x0000;    // 00-00
inline constexpr int kRunSourceRegister = 0x0002;      // 00-02; 3: the PLC runs the drive
inline constexpr int kFreqResolutionRegister = 0x001F; // 00-31; non-zero: 0.1 Hz
inline constexpr int kModelRegister = 0x0D00;          // 13-00: the model index, which gives the voltage class
inline constexpr int kParam1306Register = 0x0D06;      // 13-06; 0: Write and Transmit Group refused
inline constexpr int kFirstProgramRegister = 0xA000;   // the ladder program's area
inline constexpr int kPlcRunStateRegister = 0xA600;    // a command: 1 runs the PLC, 0 stops it
inline constexpr int kPlcProgramLoadRegister = 0xA601; // a command: 1 before a download

// The refusals of a station list in the tool's words.
inline constexpr StationListTexts kStationListTexts {IDS_STATION_LIST_TOO_BIG, IDS_STATION_RANGE_ORDER,
                                                     IDS_STATION_REPEAT, IDS_STATION_LIST_FORM};

// The main frame's Modbus routines: request builders, the reply check with
// its messages, the single-register write and the running test. CMainFrame
// derives from it, so these are the frame's own members.
class CDriveLink {
public:
    virtual ~CDriveLink();

    // Function 03 and 06 requests with their CRC; low 8 bits of station,
    // low 16 bits of reg, count and value.
    static void BuildReadRequest(int station, int reg, int count, BYTE out[8]);
    static void BuildWriteRequest(int station, int reg, int value, BYTE out[8]);

    // "Station NO: n " before a text about that station.
    static QString AboutStation(int station, const QString& text);
    // The station as a write's closing message names it: "Station NO: n",
    // a broadcast (station 0) "All Inverter".
    static QString StationName(int station);
    // TRUE for a successful reply of the expected function; else FALSE with
    // "Station NO: n" and the failure in *failure (nothing for a send
    // result beyond the link's own), for the caller's one message.
    static BOOL CheckReply(int result, int replyFunction, int replyCode, int station, int expectedFunction,
                           QString* failure);
    // Writes one register with function 06; station 0 broadcasts. Only an
    // echo of the register and value confirms it; a failure leaves its
    // reason in *failure and shows nothing; *outcome, when given, what the
    // write to a station did (JudgeWrite: Unknown, the drive may have acted
    // on it).
    BOOL WriteRegister(int station, int reg, int value, QString* failure, WriteOutcome* outcome = nullptr);
    // One function-06 request to every drive (station 0): no reply, then a
    // pause of 100 ms. False, without a message, when the request could
    // not be sent.
    bool Broadcast(int reg, int value);
    // TRUE when the drive runs (after 61788), and also when its status could
    // not be read: a write must never go to a drive whose state is unknown.
    BOOL IsDriveRunning(int station);
    enum RunState { kStopped, kRunning, kStateUnknown };
    // The drive's run state from its status word; kStateUnknown, with the
    // reason in *why (nothing shown), when it cannot be read. Station 0 (a
    // broadcast) is never read.
    RunState ReadRunState(int station, QString* why);
    // The parameter-lock query; Orca drives have none: 0, flag untouched.
    int QueryStationPassword(int station, int* pbLocked);

    // Appends the stations of a list such as "1,3,5-12" (numbers 1 to 32,
    // no repeats); on a bad list shows why, empties the vector and returns
    // FALSE.
    static BOOL ParseStationList(std::vector<int>* stations, const QString& text);

    // Text of a failed send result (CRC, time-out, data error).
    static QString SendResultText(int result);
    // Text of a failed exchange: a send result's, or "Communication Error."
    // for a reply that answers another request (kWrongReply).
    static QString ExchangeFailureText(int result);

    // Reads one register with function 03 through Transact; FALSE, and the
    // value untouched, on a failed send or a reply that is not a read's.
    BOOL ReadRegister(int station, int reg, int* value);
    // The same with the send result (or kWrongReply) to tell why, through
    // Transact or at once. A value read is noted for a write's judgement
    // open on the port (JudgingScope).
    int ReadOne(int station, int reg, int* value, SendPause pause = SendPause::Pause);
    // How a register a write's judgement went by is named: "GG-NN", the
    // run state, the PLC's run state.
    static QString JudgedSettingName(int reg);
    // The tool's texts of drives changed under a write's last dialog.
    static JudgedAgainTexts JudgedTexts();

    std::unique_ptr<CDriveSerial> m_pPort;
};

} // namespace orca
