#pragma once
// The function-06 requests a virtual drive received, in order:
// "station:register=value" (register in hex, value in decimal).
#include "testing/virtualdrive.h"

#include <QStringList>

inline QStringList WriteRequests(const VirtualDrive& drive)
{
    QStringList writes;
    for (const auto& entry : drive.Log())
        if (entry.request[1] == 0x06)
            writes << QStringLiteral("%1:%2=%3")
                          .arg(entry.request[0])
                          .arg((entry.request[2] << 8) | entry.request[3], 4, 16, QChar(u'0'))
                          .arg((entry.request[4] << 8) | entry.request[5]);
    return writes;
}
