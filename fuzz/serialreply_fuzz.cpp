// Replies of a drive or copy module, whatever they hold, through the tool's
// serial port (CSerial over a pseudo-terminal) and the link routines that
// read them. The input: a routine, its argument, then the replies in turn,
// each a length byte (bit 7: the responder appends the right CRC) and the
// bytes; a length of 0 leaves a request unanswered.
#include "fuzz/ptyresponder.h"
#include "fuzz/serialroutines.h"

using namespace fuzz;

namespace {

struct Line {
    Line() { link.m_pPort = std::make_unique<CDriveSerial>(); }

    Responder responder;
    orca::CDriveLink link; // the main frame's routines, on the tool's port
    CDriveSerial limitedPort {CDriveSerial::ReadLimit::Max160};

    // One port at a time, as a port may be opened exclusively.
    bool Open(CDriveSerial& p)
    {
        (&p == &limitedPort ? *link.m_pPort : limitedPort).Close();
        if (!p.IsOpen() && !p.InitComm(QString::fromStdString(responder.PortPath()), 9600, 8, 0, 1.0))
            return false;
        // Short waits: an unanswered request costs the run little.
        p.SetupReadTimeouts(20, 3);
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Line* line = new Line; // lives as long as the process: its thread serves every run
    if (size < 2)
        return 0;
    const int routine = data[0] % kSerialRoutines;
    const int arg = data[1];
    line->responder.SetReplies(ParseReplies(data + 2, size - 2));
    orca::CDriveLink& link = line->link;
    CDriveSerial& port = routine == 7 ? line->limitedPort : *link.m_pPort;
    Check(line->Open(port), "the pseudo-terminal opens as a serial port");

    Outcome(RunSerialRoutine(routine, arg, link, line->limitedPort));
    return 0;
}
