#pragma once
// Writing one parameter group of groups 00 to 22 to a drive with the write
// program of the drive's control mode: function 06 single writes and
// function 16 runs, or broadcasts to station 0.
#include "orca/paramtable.h"
#include "platform/wintypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

class ParamValueRule;

namespace orca {

class CDriveLink;

// What a group write needs of the main frame; the references are the frame's
// own members, which the write reads and updates.
struct GroupWriteContext {
    CDriveLink& link;   // WriteRegister and the port
    int controlMode;    // 00-00; outside 0..5 nothing is written
    int freqResolution; // 00-31; non-zero: frequencies in 0.1 Hz
    int runSource;      // 00-02 as the station holds it: 00-01 goes only while it is 0
    QString& error;     // the failure's text, for the caller to show
    // Where a rule left a parameter out ("00-05"), when the caller wants to
    // say so: equal 00-05 and 00-06, 00-01 held back or refused.
    QStringList* notWritten = nullptr;
    // The pages' rule of the values (with the drive's voltage class and the
    // settings above); null: the text rule of the parameters alone.
    const ParamValueRule* valueRule = nullptr;
    int voltageClass = 0;
    // The project whose descriptions name a refused parameter; null: codes.
    const ParamTable* names = nullptr;
    // Told of every register value a drive confirmed (a broadcast once it
    // went out), so that the caller's copy of a drive setting follows it.
    std::function<void(int station, int reg, int value)> written {};
    // Told of 13-06 as a drive's read-back after group 13 gave it (only a
    // well-formed reply's value).
    std::function<void(int station, int value)> read1306 {};
};

// Writes the group's values (one text per entry, in entry order) to the
// station, 0 broadcasting to every drive. Every value the program sends is
// converted before the first frame goes out, so a bad or missing value
// refuses the group with nothing sent. Equal 00-05 and 00-06 are left out
// without a word here: the caller says so once, before it writes. Returns TRUE when every step succeeded
// or nothing was to be written (a control mode outside 0..5, group 15, a mode
// without a program for the group); FALSE at the first failure, with the
// text in context.error. Steps sent before a failure stay written.
BOOL WriteGroupToDrive(const GroupWriteContext& context, int group, std::span<const QString> values, int station);
// Whether every value the group's write would send is a value of its
// parameter, by the same program and rules; sends nothing. FALSE with the
// refusal in context.error. *equalPair, when given, tells whether the write
// leaves equal 00-05 and 00-06 out. *plan, when given, gets every exchange
// the write would make, flattened, so that two drives' writes can be told
// apart: equal plans send the same frames.
BOOL CheckGroupValues(const GroupWriteContext& context, int group, std::span<const QString> values, int station,
                      bool* equalPair = nullptr, std::vector<int>* plan = nullptr);
// What became of a 00-31 frame sent alone.
enum class UnitFrame {
    None, // not sent, or refused by the drive's answer: the drive keeps its unit
    Sent, // answered by the drive; a broadcast: went out
    Lost, // went out and its answer was lost: the drive may have taken it
};
// Writes 00-31 alone, the unit of context.freqResolution, ahead of any value
// that counts in it, so that a write stopping midway leaves none under the
// unit it replaces. Anything but Sent leaves the failure's text in
// context.error.
UnitFrame WriteFrequencyUnit(const GroupWriteContext& context, int station);

} // namespace orca
