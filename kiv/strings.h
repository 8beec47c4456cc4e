#pragma once
// String ids of the launcher's table (kiv/res/strings.txt).

namespace kiv {

enum StringId : unsigned {
    IDR_MAINFRAME = 128, // the title is its first field
    IDS_COMM_ERROR = 61446,
    IDS_PORT_OPEN_FAILED = 61447,
    IDS_STATION_EMPTY = 61448,
    IDS_STATION_NOT_NUMBER = 61449,
    IDS_STATION_ABOVE_32 = 61450,
    IDS_STATION_RANGE = 62160, // station 0, which no drive answers
    // From 62000 on: the launcher's texts of errors found on Linux.
    IDS_UNKNOWN_SERIES = 62000, // "%04X": the series word
    IDS_CANNOT_OPEN_DOCUMENT = 62001, // "%1": the path
};

} // namespace kiv
