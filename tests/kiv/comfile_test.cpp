/*
 * Tests how the program's link settings travel through comfile.ini, a file of five lines: port,
 * baud rate, frame, station and frequency index. The frame line packs data bits, parity and stop
 * bits as three digits. Reading and saving both go to the program folder first and fall back to
 * the hand-over folder; each test compares the app's members, copied into a Settings, or the raw
 * bytes of the file.
 */
#include "kiv/kivapp.h"
#include "support/toolappfixture.h"

namespace {

struct Settings {
    QString port;
    int baud, dataBits, parity, stopBits, station, freqIndex;
    bool operator==(const Settings&) const = default;
};

// GoogleTest finds this by argument lookup and prints a failed comparison with it. The three frame
// values are run together as in the file, so 8, 0, 1 shows as 801.
void PrintTo(const Settings& s, std::ostream* os)
{
    *os << s.port.toStdString() << ", " << s.baud << ", " << s.dataBits << s.parity << s.stopBits << ", " << s.station
        << ", " << s.freqIndex;
}

Settings Of(const kiv::CKivApp& app)
{
    return {app.m_strPort, app.m_nBaud, app.m_nDataBits, app.m_nParity, app.m_nStopBits, app.m_nStation, app.m_nFreqIndex};
}

const Settings kDefaults {"/dev/ttyS0", 9600, 8, 0, 1, 1, 0};

class KivComFile : public ToolAppFixture {
protected:
    KivComFile()
        : ToolAppFixture(QStringLiteral(KIV_APP_DIR "/Kivsrc.rcc"))
    {
    }
    QString ProgramFile() const { return dir.filePath(QStringLiteral("comfile.ini")); }
    QString HandOverFile() const { return RuntimeDir() + QStringLiteral("/comfile.ini"); }
};

TEST_F(KivComFile, ValuesAreTakenOnlyWhereTheLinkDialogCouldHaveMadeThem)
{
    // "712" gives 7 data bits, parity 1 and 2 stop bits. "81" and "8011" have the wrong length and
    // "931" asks for 9 data bits, so all three leave the default 801. Station 32 is the highest
    // taken, and -1 is a valid frequency index while 2 is not.
    const struct {
        const char* text;
        Settings expected;
    } cases[] = {
        {"/dev/ttyUSB1\n19200\n712\n5\n1\n", {"/dev/ttyUSB1", 19200, 7, 1, 2, 5, 1}},
        {"/dev/pts/7\r\n38400\r\n821\r\n2\r\n-1\r\n", {"/dev/pts/7", 38400, 8, 2, 1, 2, -1}},
        {"/dev/pts/7\n38400\n821\n0\n-1\n", {"/dev/pts/7", 38400, 8, 2, 1, 1, -1}}, // no drive answers 0
        {"/dev/ttyS3\n4800\n801\n007\n0", {"/dev/ttyS3", 4800, 8, 0, 1, 7, 0}},
        // Nothing of an empty file, nor of the other program's names.
        {"", kDefaults},
        {"COM3\n115200\n8N1\n33\n2\n", kDefaults},
        // Each value stands alone: the good ones are kept.
        {"/dev/../etc/passwd\n9600\n81\n32\n1\n", {"/dev/ttyS0", 9600, 8, 0, 1, 32, 1}},
        {"/dev/ttyS1\nfast\n931\n-5\n1x\n", {"/dev/ttyS1", 9600, 8, 0, 1, 1, 0}},
        {"ttyUSB0\n19200\n8011\n\n", {"/dev/ttyS0", 19200, 8, 0, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        WriteFile(ProgramFile(), c.text);
        // A new app for each case, as a refused line leaves the member as it was and would
        // otherwise show the previous case's value.
        kiv::CKivApp app(dir.path());
        app.ReadComFile();
        EXPECT_EQ(Of(app), c.expected) << c.text;
    }
}

TEST_F(KivComFile, TheProgramFolderComesBeforeTheHandOverFolder)
{
    kiv::CKivApp app(dir.path());
    app.ReadComFile();
    EXPECT_EQ(Of(app), kDefaults) << "no file anywhere";

    WriteFile(HandOverFile(), "/dev/ttyUSB4\n38400\n802\n9\n1\n");
    app.ReadComFile();
    EXPECT_EQ(Of(app), (Settings {"/dev/ttyUSB4", 38400, 8, 0, 2, 9, 1}));

    // Both files exist from here on, so the values read show which folder wins.
    WriteFile(ProgramFile(), "/dev/ttyUSB5\n4800\n711\n3\n0\n");
    app.ReadComFile();
    EXPECT_EQ(Of(app), (Settings {"/dev/ttyUSB5", 4800, 7, 1, 1, 3, 0}));
}

TEST_F(KivComFile, WritesFiveLinesInTheProgramFolderElseTheHandOverFolder)
{
    kiv::CKivApp app(dir.path());
    app.m_strPort = "/dev/ttyUSB2";
    app.m_nBaud = 19200;
    app.m_nParity = 2;
    app.m_nStation = 5;
    app.m_nFreqIndex = 1;
    app.SaveComFile();
    EXPECT_EQ(ReadFile(ProgramFile()), "/dev/ttyUSB2\n19200\n821\n5\n1\n");
    EXPECT_FALSE(QFile::exists(HandOverFile()));

    // A folder that does not exist cannot take the file, which forces the save into the hand-over
    // folder.
    kiv::CKivApp homeless(dir.filePath(QStringLiteral("no such folder")));
    homeless.m_nFreqIndex = -1;
    homeless.SaveComFile();
    EXPECT_EQ(ReadFile(HandOverFile()), "/dev/ttyS0\n9600\n801\n1\n-1\n");
    // A second app reads the file back, so the match cannot come from values still in memory.
    kiv::CKivApp reader(dir.filePath(QStringLiteral("no such folder")));
    reader.ReadComFile();
    EXPECT_EQ(Of(reader), Of(homeless));
}

} // namespace
