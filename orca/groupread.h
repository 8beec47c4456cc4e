#pragma once
// Reading one parameter group of groups 00 to 22 from a drive: the function 03
// requests of the group, and the texts of its entries in entry order.
#include <QString>
#include <functional>
#include <vector>

class CDriveSerial;

namespace orca {

struct ReadRequest {
    int firstRegister;
    int count;
};

// The requests of a group, in sending order; empty above group 22.
std::vector<ReadRequest> GroupReadRequests(int group);

// Group 00 read by the drive's own 00-31, which comes in the same reply.
constexpr int kOwnFreqResolution = -1;

// Reads the group from the station, frequencies by freqResolution (for group
// 00 kOwnFreqResolution takes the 00-31 it reads). On success fills values
// (one text per entry) and returns 1; on the first failed request returns 0 with the
// failure's text in error and values untouched. progress(position) is called
// where the progress bar moves within the group.
int ReadGroupFromDrive(CDriveSerial& port, int station, int group, int freqResolution, std::vector<QString>* values,
                       QString* error, const std::function<void(int)>& progress = {});

} // namespace orca
