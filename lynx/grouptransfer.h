#pragma once
// The Lynx drive's parameter groups on the wire: the function 03 requests
// that read each of groups 00 to 15 and the function 16 frames that write
// each of groups 00 to 14, as tables, and the one reader and one writer
// that run them.
#include "common/paramtable.h"
#include "common/registerruns.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

class CDriveSerial;
class ParamValueRule;

namespace lynx {

struct RegisterRun {
    int first;
    int count;
    SendPause pause = SendPause::None;
};

// The group's requests, in sending order; empty outside 00..15.
std::vector<RegisterRun> GroupReadRequests(int group);
// The group's frames, in sending order; empty for group 15 and outside.
std::vector<RegisterRun> GroupWriteFrames(int group);

// Reads the group from the station: one text per entry of the group
// (GroupEntryCount) into values. 0 at the first failed request, with the
// failure's text in error and values untouched; 1 when all arrived.
int ReadGroupFromDrive(CDriveSerial& port, int station, int group, std::vector<QString>* values, QString* error);

// What a group write judges its values by: the pages' rule (null: the
// parameters' text rule alone) with the drive's model, and the project
// whose descriptions name a refused parameter (null: its code).
struct GroupValueRule {
    const ParamValueRule* rule = nullptr;
    int modelCode = 0;
    const ParamTable* names = nullptr;
};

// Whether every value the group's frames would carry (those sends lets
// through) is a value of its parameter; sends nothing. 0 with the refusal
// in error.
int CheckGroupValues(int group, std::span<const QString> values, QString* error, const GroupValueRule& check = {},
                     const std::function<bool(const RegisterRun&)>& sends = {});
// Writes the group's values (one text per entry, in entry order, as the
// project holds them) to the station, frame by frame, each after the
// previous one was echoed. A group whose values lack an entry a frame
// sends, or hold a text that is no value of its parameter, is refused
// before anything goes out. 0 at the first failure, with its text in error
// (frames already echoed stay written); 1 when every frame was echoed.
// Frames that sends turns down are left out. *echoed gets the frames the
// drive echoed, in order, where given.
int WriteGroupToDrive(CDriveSerial& port, int station, int group, std::span<const QString> values, QString* error,
                      const GroupValueRule& check = {}, const std::function<bool(const RegisterRun&)>& sends = {},
                      std::vector<RegisterRun>* echoed = nullptr);

} // namespace lynx
