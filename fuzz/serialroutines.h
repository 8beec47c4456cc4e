/*
 * Turns one routine number and one argument byte into a call of a serial link routine, and checks
 * what must hold whatever the replies were. The argument is folded into each range needed, so
 * every byte value gives a valid call. No port is opened here: the caller opens the link's port,
 * or the limited one for routine 7, beforehand.
 */
#pragma once
// The link routines the serial-reply target drives, shared with the program
// that records their seeds from the virtual drive.
#include "fuzz/fuzzsupport.h"

#include "common/driveserial.h"
#include "common/modbus.h"
#include "monitor/copymodulelink.h"
#include "orca/drivelink.h"
#include "orca/groupread.h"

#include <vector>

namespace fuzz {

// The target takes its first byte modulo this count, so a new case needs it raised. The target
// also picks the limited port by the number 7, which lands in the default branch.
constexpr int kSerialRoutines = 8;

// Runs routine 0-7 with its argument (station, group or length) on the
// link's port, or for 7 on a port that refuses long reads; true when the
// routine accepted every reply.
inline bool RunSerialRoutine(int routine, int arg, orca::CDriveLink& link, CDriveSerial& limitedPort)
{
    using Bytes = std::vector<BYTE>;
    CDriveSerial& port = *link.m_pPort;
    const int station = 1 + arg % 32;
    const int group = arg % kCopyImageGroups;
    switch (routine) {
    case 0: {
        const int count = 1 + arg % 40;
        BYTE request[8];
        orca::CDriveLink::BuildReadRequest(station, 0x2520, count, request);
        Bytes reply(ReadReplyLength(count));
        const int result = port.CommandSend(request, 8, reply.data(), reply.size());
        Check(result >= ERR_NONE && result <= ERR_DATA, "a send result is one of the four");
        // A reply with the top bit of its function byte set is a Modbus exception, shorter than
        // the buffer, so a CRC over the full length would not fit it.
        if (result == ERR_NONE && !(reply[1] & 0x80))
            Check(port.CheckReplyCrc(reply.data(), unsigned(reply.size())), "an accepted reply passed its CRC");
        return result == ERR_NONE;
    }
    case 1: {
        // Starts outside the register range, so a read that reports success without storing a
        // value fails the check.
        int value = -1;
        const bool read = link.ReadRegister(station, 0x2520, &value);
        Check(!read || (value >= 0 && value <= 0xFFFF), "a register holds 16 bits");
        return read;
    }
    case 2: {
        QString failure;
        const bool written = link.WriteRegister(station, 0x2000, arg * 3, &failure);
        Check(written || !failure.isEmpty(), "a failed write names its failure");
        return written;
    }
    case 3: return !link.IsDriveRunning(station);
    case 4: {
        std::vector<QString> values;
        QString error;
        const bool read = orca::ReadGroupFromDrive(port, station, group, arg & 1, &values, &error) == 1;
        Check(read == error.isEmpty(), "a failed read names its failure");
        return read;
    }
    case 5: {
        const CopyImage noImage;
        CopyImage readImage;
        CCopyModuleLink copy(1 + arg % 128, port, noImage, readImage);
        QString name;
        const bool read = copy.Connect() && copy.ReadName(&name) && copy.ReadGroup(group) && copy.EndRead();
        // Only one group is read, hence one entry; a group without slots still holds one value.
        Check(!read || (readImage.size() == 1 && readImage[0].size() == std::size_t(std::max(1, CopyModuleSlots(group)))),
              "a read group holds a value per slot");
        return read;
    }
    case 6: {
        CopyImage image;
        // Values differ by group: argument 2 gives 514 in group 0 and 517 in group 3.
        for (int g = 0; g < kCopyImageGroups; ++g)
            image.push_back(std::vector<int>(std::size_t(std::max(1, CopyModuleSlots(g))), arg * 257 + g));
        CopyImage readImage;
        CCopyModuleLink copy(1 + arg % 128, port, image, readImage);
        return copy.Connect() && copy.WriteName(QStringLiteral("Fuzz")) && copy.WriteGroup(group) && copy.FinishWrite()
               && copy.EndSession();
    }
    default: {
        // One to 256 bytes, never empty; arguments from 160 up ask for more than the port's limit.
        Bytes buffer(std::size_t(arg) + 1);
        BYTE request[8];
        orca::CDriveLink::BuildReadRequest(station, 0x2520, 1, request);
        limitedPort.Write(request, 8);
        const int got = limitedPort.Read(buffer.data(), buffer.size());
        Check(got >= 0 && std::size_t(got) <= buffer.size(), "a read stays in its buffer");
        return got > 0;
    }
    }
}

} // namespace fuzz
