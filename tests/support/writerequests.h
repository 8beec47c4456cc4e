#pragma once
// How many function-06 and function-16 requests a virtual drive got since
// its log was last cleared: what a refused write must leave at 0.
#include "testing/virtualdrive.h"

#include <algorithm>

inline int WriteRequestCount(const VirtualDrive& drive)
{
    const auto& log = drive.Log();
    return int(std::count_if(log.begin(), log.end(), [](const auto& entry) {
        return entry.request[1] == 0x06 || entry.request[1] == 0x10;
    }));
}
