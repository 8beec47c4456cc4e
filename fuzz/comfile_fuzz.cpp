// The launcher's comfile.ini: whatever it holds, the link settings read
// from it are ones the Link dialog could have made (the rest keep their
// defaults), and the settings it saves read back as they were.
#include "fuzz/fuzzsupport.h"

#include "kiv/kivapp.h"
#include "platform/serialports.h"

#include <QDir>
#include <QFile>

using namespace fuzz;

namespace {

struct Settings {
    QString port;
    int baud, dataBits, parity, stopBits, station, freqIndex;
    bool operator==(const Settings&) const = default;
};

// The braces fill Settings by position, and six of its fields are ints, so a swapped pair would
// still compile; keep this order and the struct's the same.
Settings Of(const kiv::CKivApp& app)
{
    return {app.m_strPort, app.m_nBaud, app.m_nDataBits, app.m_nParity, app.m_nStopBits, app.m_nStation, app.m_nFreqIndex};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup(QStringLiteral(KIV_APP_DIR "/Kivsrc.rcc"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ScratchFolder()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString folder = ScratchFolder() + QStringLiteral("/kiv");
    // Static, so the folder is made once per process, while the file in it is rewritten for each
    // input.
    static const bool made = QDir().mkpath(folder);
    Check(made, "a program folder");
    {
        // The inner scope closes the file, and so flushes it, before ReadComFile runs.
        QFile file(folder + QStringLiteral("/comfile.ini"));
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                  && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
              "comfile.ini written");
    }
    kiv::CKivApp app(folder);
    const Settings defaults = Of(app);
    app.ReadComFile();
    const Settings read = Of(app);
    // A file counts as accepted when it changes at least one setting; one that merely repeats the
    // defaults counts as refused.
    Outcome(!(read == defaults));
    Check(read.port == defaults.port || IsSerialDevicePath(read.port), "the port is a serial device path");
    Check(read.baud == 4800 || read.baud == 9600 || read.baud == 19200 || read.baud == 38400, "a baud rate offered");
    Check((read.dataBits == 7 || read.dataBits == 8) && read.parity >= 0 && read.parity <= 2
              && (read.stopBits == 1 || read.stopBits == 2),
          "line settings offered");
    Check(read.station >= 1 && read.station <= 32, "a station of the line");
    Check(read.freqIndex >= -1 && read.freqIndex <= 1, "a frequency base offered");

    app.SaveComFile();
    // A second app shares no members with the first, so settings that differ from the defaults
    // must have come through what was saved.
    kiv::CKivApp again(folder);
    again.ReadComFile();
    Check(Of(again) == read, "saved settings read back as they were");
    return 0;
}
