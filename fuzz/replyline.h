#pragma once
// A tool's serial port on the responder's pseudo-terminal, for the targets
// that feed link routines their replies.
#include "fuzz/ptyresponder.h"

#include "common/driveserial.h"

namespace fuzz {

struct ReplyLine {
    explicit ReplyLine(CDriveSerial::ReadLimit limit = CDriveSerial::ReadLimit::None)
        : port(limit)
    {
        Check(port.InitComm(QString::fromStdString(responder.PortPath()), 9600, 8, 0, 1.0),
              "the pseudo-terminal opens as a serial port");
        // Short waits: an unanswered request costs the run little.
        port.SetupReadTimeouts(20, 3);
    }

    Responder responder;
    CDriveSerial port;
};

} // namespace fuzz
