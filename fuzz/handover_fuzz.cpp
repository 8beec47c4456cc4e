// The launcher's hand-over file as the tools read it: any content parses to
// a request the tools can act on or is refused, and the lines a tool writes
// read back as written.
#include "fuzz/fuzzsupport.h"

#include "common/handover.h"

#include <QFile>

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    // Points the user's runtime folder at the scratch folder before the first input runs, so files
    // meant for it stay out of the real one.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ScratchFolder()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        // Scoped so that the bytes are flushed and the file closed before ReadHandOverFile opens
        // it.
        QFile file(HandOverFolder() + QStringLiteral("/curfile.ini"));
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                  && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
              "the hand-over file written");
    }
    QStringList lines;
    // The limit is inclusive: 65536 bytes must be read and 65537 refused.
    Check(ReadHandOverFile(QStringLiteral("curfile.ini"), &lines) == (size <= 64 * 1024),
          "a hand-over file of the user's is read unless it is too long");
    HandOverFile parsed;
    const bool sound = ParseHandOverFile(lines, &parsed);
    Outcome(sound);
    if (sound && parsed.mode == HandOverConnect) {
        Check(!parsed.port.isEmpty() && parsed.station >= 1 && parsed.station <= 32, "a connect request names a station");
        for (int digit : {parsed.dataBits, parsed.parity, parsed.stopBits})
            Check(digit >= 0 && digit <= 9, "line settings are digits");
    }
    if (sound && parsed.mode == HandOverOpenProject)
        Check(!parsed.projectPath.isEmpty(), "an open request names a project");

    // Counted anew from the lines, with one byte more for each line end, because the sum need not
    // equal size: the lines "ab" and "c" count 3 + 2 = 5, though an input with no final line end
    // could hold them in 4.
    qsizetype written = 0;
    for (const QString& line : lines)
        written += line.toLocal8Bit().size() + 1;
    QStringList reread;
    Check(WriteHandOverFile(QStringLiteral("comfile.ini"), lines), "the hand-over file is written");
    Check(ReadHandOverFile(QStringLiteral("comfile.ini"), &reread) == (written <= 64 * 1024),
          "a written hand-over file is read unless it is too long");
    // Past the limit the read was refused, so there is nothing to compare.
    Check(written > 64 * 1024 || reread == lines, "hand-over lines read back as written");
    return 0;
}
