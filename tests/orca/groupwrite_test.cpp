/*
 * Checks what a group write puts on the line, frame by frame, for the control modes 0 to 5. Sample
 * values that differ by parameter are written to the virtual drive, its log is turned into short
 * words such as S07 or R17x8, and these are compared with tables by group and mode. The other
 * tests cover what surrounds the frames: values refused before sending, faults in the middle of a
 * group, broadcasts, parameters held back, and the callbacks that tell the caller what the drive
 * took. One test holds the writer, the CSV import and the copy image to the same reading of a
 * number.
 */
#include "orca/copyimage.h"
#include "orca/drivelink.h"
#include "orca/groupwrite.h"
#include "orca/orcadoc.h"
#include "orca/paramexport.h"
#include "orca/valueformat.h"
#include "support/linkfixture.h"
#include "testing/modalscript.h"

#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <set>

namespace {

// The sample project: every parameter's register value tells it apart.
std::uint16_t SampleRegister(int group, int parameter)
{
    if (group == 1 && parameter == 0)
        return 0xB; // 01-00 is one hexadecimal digit
    // For example 05-17 gives 518, so a value sent to the wrong register shows up.
    return std::uint16_t(group * 100 + parameter + 1);
}

// Texts in entry order, formatted as a read would show them, so that writing them must lead back
// to the sample registers.
std::vector<QString> SampleValues(int group, int freqResolution = 0)
{
    std::vector<QString> values;
    for (int parameter : orca::EntryParameters(group))
        values.push_back(orca::FormatRegister(orca::FormatOf(group, parameter), SampleRegister(group, parameter),
                                              freqResolution));
    return values;
}

// The parameter must be one of the group's entries, since the position found is used as it is.
void SetEntry(std::vector<QString>& values, int group, int parameter, const QString& text)
{
    const auto parameters = orca::EntryParameters(group);
    values[std::find(parameters.begin(), parameters.end(), parameter) - parameters.begin()] = text;
}

// Registers, counts and values are sent with the high byte first.
int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

// One frame as a test reads it: "S07" a function 06 write of GG-07, "R17x8" a
// function 16 run of 8 registers from GG-17, "B06" a function 03 read of GG-06.
QString Describe(int group, const VirtualDrive::Frame& f)
{
    // Bytes 2 and 3 hold the register, group * 256 + parameter: 0x0511 in group 5 is 17.
    const int parameter = Word(f, 2) - group * 256;
    switch (f[1]) {
    case 0x06: return QString::asprintf("S%02d", parameter);
    // A run of a single register drops the count, so "R09" is still function 16 and differs from
    // "S09".
    case 0x10: return Word(f, 4) == 1 ? QString::asprintf("R%02d", parameter)
                                      : QString::asprintf("R%02dx%d", parameter, Word(f, 4));
    case 0x03: return QString::asprintf("B%02d", parameter);
    default: return QStringLiteral("?");
    }
}

// Sets one bit for each mode: {0, 1} gives 3, and all six modes together give 0x3F.
constexpr unsigned Modes(std::initializer_list<int> modes)
{
    unsigned mask = 0;
    for (int m : modes)
        mask |= 1u << m;
    return mask;
}
constexpr unsigned kAll = 0x3F;

// One row holds for every mode in its mask. The frames are listed in sending order, so a changed
// order fails as well as a missing frame.
struct ProgramCase {
    int group;
    unsigned modes;
    const char* frames; // "" when the mode writes nothing of the group
};

// Neighbouring parameters often share a run: R17x8 carries 00-17 to 00-24 in one frame, and 00-25
// follows by itself.
const ProgramCase kGroups00To01[] = {
    {0, Modes({0, 1}), "S01 S02 R05x2 S07 S08 R09 R12 S13 R14x3 R17x8 S25 S26 R27x2 R31x2"},
    {0, Modes({2, 3, 4, 5}), "S01 S02 R05x2 S07 S08 R09 R12 S13 R14x3 R17x8 S25 S26"},
    {1, Modes({0, 1}), "R00 R02 R03x3 S06 R07x4 R12x5 R17x9"},
    {1, Modes({2, 3, 4, 5}), "R02 S08 S12 S14 S16 S22 S24"},
};

// An empty string is a result of its own: the write succeeds and sends nothing, as for group 02 in
// modes 4 and 5.
const ProgramCase kGroups02To05[] = {
    {2, Modes({0, 1, 2, 3}), "S04 S06 R07 S23 S25 R26"},
    {2, Modes({4, 5}), ""},
    {3, kAll, "R00x15 S19 S27 S28 S29 S30 S31 S32 S33 S34 S35 S36 S37 S38"},
    {4, kAll, "R00x2 S02 S03 R05x2 S07 S08 R11 S12 S13 R16 S17 S18"},
    {5, kAll, "R00x2 R17x19 R36x13"},
};

// Group 07 has a row for each mode, as no two of its modes send the same frames.
const ProgramCase kGroups06To07[] = {
    {6, Modes({0, 1, 2}), "R00 R01x3 R04x4 R08x4 R12x4 R16 R17x19 R36x12"},
    {6, Modes({3}), "R01x3 R04x4 R08x4 R12x4"},
    {6, Modes({4}), "R00 R01x3 R04x4 R08x4 R12x4"},
    {6, Modes({5}), "R01x3 R04x4 R08x4 R12x4 R16 R17x19 R36x12"},
    {7, Modes({0}), "R00x3 R06x4 S13 S16 R19x6 R25"},
    {7, Modes({1}), "R00x3 R06x4 S13 S16 S22 S23 S24 R25"},
    {7, Modes({2}), "R00x3 R06x4 S13 R14x2 S16 R19x6 R25 S26 S27"},
    {7, Modes({3}), "R00x3 R06x4 S13 S16 S22 S23 R25"},
    {7, Modes({4}), "R00x3 S09 S13 S16 S22 S23 R25"},
    {7, Modes({5}), "R00x3 S09 S13 S16 S18 R19x6 R25 S26 S27"},
};

const ProgramCase kGroups08To11[] = {
    {8, Modes({0, 1, 2, 5}), "S00 S01 S02 S03 R05x2 R08x3 R13x2 S15 S16 R17x2 S19 R20x6"},
    {8, Modes({3, 4}), "S00 R05x2 R08x3 R13x2 S15 S16 R17x2 S19 S23 S24 S25"},
    {9, kAll, "S06 S07 S09"},
    {10, kAll, "R00x4 S04 S05 S06 S07 R09x6 R17x4 R23x7"},
    {11, Modes({0}), "S00 R02x9 S11 S12 R18x6 R29 S33 R34x3 S37 S38 S39 S40 S41 S42 R43x6 S51 S54 S55 S56 S58"},
    {11, Modes({1}), "S00 R02x9 S11 S12 S33 R34x3 S37 S38 S39 S40 S41 S42 R43x6 S54 S55 S56 S58"},
    {11, Modes({2, 5}), "S00 S02 R04x7 S11 S41 S42 R43x6 S54 S55 S56 S58"},
    {11, Modes({3, 4}), "S00 S02 R04x7 S11 S41 S42 R43x6 S52 S53 S54 S55 S56 S58"},
};

// In group 13 the read-back B06 comes after the run of 13-07 to 13-09 and before 13-10. Group 14
// goes out as three runs of 16, 14-00 to 14-47.
const ProgramCase kGroups12To14[] = {
    {12, kAll, "R01x2"},
    {13, kAll, "S05 S06 R07x3 B06 S10"},
    {14, kAll, "R00x16 R16x16 R32x16"},
};

// Group 15 has no row in these tables; the last test shows that writing it sends nothing.
const ProgramCase kGroups16To22[] = {
    {16, Modes({0, 1, 2, 3, 4}), "R00x3 S03 R04x2 S06 R07x2 S09"},
    {16, Modes({5}), "R00x3 S03 R05 S06 R07x2 S09"},
    {17, Modes({0, 2}), "R00 R03x4"},
    {17, Modes({1, 3}), "R00 R03x5"},
    {17, Modes({4, 5}), ""},
    {18, Modes({0}), "R01x4"},
    {18, Modes({2}), "R00x3"},
    {18, Modes({3}), "R00"},
    {18, Modes({1, 4, 5}), ""},
    {19, Modes({0, 1}), "R00x8"},
    {19, Modes({2, 3, 4, 5}), ""},
    {20, Modes({0}), ""},
    {20, Modes({1}), "R05x3 S15 R19x13"},
    {20, Modes({2, 5}), "S04 R07 R08x11"},
    {20, Modes({3, 4}), "S04 R07 R08 R19x11"},
    {21, Modes({0, 1, 4}), ""},
    {21, Modes({2, 5}), "R05x4"},
    {21, Modes({3}), "R00x5 R05x4 R09 R10x9 R19x8 R27x15"},
    {22, Modes({0, 1, 2, 3}), ""},
    {22, Modes({4, 5}), "R01 R03x4 R13"},
};

class OrcaGroupWrite : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        link.m_pPort = std::make_unique<CDriveSerial>();
        ASSERT_TRUE(TakeOverLink(*link.m_pPort));
    }

    // Runs one group write with the fixture's fields behind the context, so a test sets runSource
    // beforehand and reads error, notWritten, confirmed and param1306 afterwards. Station 0 is the
    // broadcast.
    BOOL Write(int group, const std::vector<QString>& values, int mode, int station = 1, int freqResolution = 0)
    {
        orca::GroupWriteContext context {link, mode, freqResolution, runSource, error, &notWritten};
        // Called with single registers even when they went out in one run, which lets the map be
        // asked for any register.
        context.written = [this](int, int reg, int value) { confirmed[reg] = value; };
        context.read1306 = [this](int, int value) { param1306 = value; };
        return orca::WriteGroupToDrive(context, group, values, station);
    }

    // The requests the drive received, as the tables read them.
    QString Frames(int group) const
    {
        // The whole log is described, so a test clears it before the write it wants to look at.
        QStringList frames;
        for (const auto& entry : drive.Log())
            frames << Describe(group, entry.request);
        return frames.join(u' ');
    }

    // Writes the sample project group by group in every mode of the table and
    // checks each frame's function, registers and values.
    void ExpectPrograms(std::span<const ProgramCase> cases)
    {
        for (const ProgramCase& c : cases) {
            for (int mode = 0; mode < 6; ++mode) {
                if (!(c.modes & (1u << mode)))
                    continue;
                SCOPED_TRACE(testing::Message() << "group " << c.group << " mode " << mode);
                drive.ClearLog();
                // Any other run source would hold back 00-01, and S01 would be missing from group
                // 00.
                runSource = 0;
                EXPECT_TRUE(Write(c.group, SampleValues(c.group), mode)) << error.toStdString();
                EXPECT_EQ(Frames(c.group), QString::fromLatin1(c.frames));
                for (const auto& entry : drive.Log()) {
                    const auto& f = entry.request;
                    EXPECT_EQ(f[0], 1);
                    // A function 06 frame carries one value and has no count field.
                    const int count = f[1] == 0x10 ? Word(f, 4) : 1;
                    if (f[1] == 0x10) {
                        EXPECT_EQ(f[6], 2 * count);
                    }
                    // The read-back frame carries no values, so its loop does not run.
                    for (int k = 0; k < count && f[1] != 0x03; ++k) {
                        const int reg = Word(f, 2) + k;
                        // In function 16 the values start at byte 7, behind the byte count in byte
                        // 6, so the third one is at 11. In function 06 the value is at byte 4. The
                        // low byte of the register is the parameter number.
                        EXPECT_EQ(Word(f, f[1] == 0x10 ? 7 + 2 * k : 4), SampleRegister(c.group, reg & 0xFF))
                            << "register " << std::hex << reg;
                    }
                }
            }
        }
        EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'|').toStdString();
    }

    orca::CDriveLink link;
    int runSource = 0; // the station's 00-02
    int param1306 = 1; // as the read-back of 13-06 told it
    QString error;
    QStringList notWritten;
    std::map<int, int> confirmed; // what the write told of, by register
    ModalScript script;
};

TEST_F(OrcaGroupWrite, Groups00And01) { ExpectPrograms(kGroups00To01); }
TEST_F(OrcaGroupWrite, Groups02To05) { ExpectPrograms(kGroups02To05); }
TEST_F(OrcaGroupWrite, Groups06And07) { ExpectPrograms(kGroups06To07); }
TEST_F(OrcaGroupWrite, Groups08To11) { ExpectPrograms(kGroups08To11); }
TEST_F(OrcaGroupWrite, Groups12To14) { ExpectPrograms(kGroups12To14); }
TEST_F(OrcaGroupWrite, Groups16To22) { ExpectPrograms(kGroups16To22); }

TEST(OrcaGroupWritePrograms, TablesCoverEveryGroupAndModeOnce)
{
    std::set<std::pair<int, int>> covered;
    for (auto table : {std::span<const ProgramCase>(kGroups00To01), std::span<const ProgramCase>(kGroups02To05),
                       std::span<const ProgramCase>(kGroups06To07), std::span<const ProgramCase>(kGroups08To11),
                       std::span<const ProgramCase>(kGroups12To14), std::span<const ProgramCase>(kGroups16To22)})
        for (const ProgramCase& c : table)
            for (int mode = 0; mode < 6; ++mode) {
                if (c.modes & (1u << mode)) {
                    // Insertion fails when two rows claim the same group and mode.
                    EXPECT_TRUE(covered.insert({c.group, mode}).second) << "twice: " << c.group << " mode " << mode;
                }
            }
    // Groups 0 to 22 without 15 are 22 groups, each with six modes, so 132 pairs.
    EXPECT_EQ(covered.size(), 22u * 6u);
}

TEST_F(OrcaGroupWrite, HexDigitAndFrequencyConversions)
{
    // 01-00 is hexadecimal, as Read shows it.
    std::vector<QString> group01 = SampleValues(1);
    // Either case of the digit is taken: "C" is 12 and "b" is 11.
    for (const auto& [text, value] : {std::pair {"C", 12}, {"b", 11}, {"7", 7}}) {
        group01[0] = text;
        ASSERT_TRUE(Write(1, group01, 0));
        EXPECT_EQ(drive.Register(1, 0x0100), value) << text;
    }
    drive.ClearLog();

    std::vector<QString> values = SampleValues(6);
    // Entries 1 to 15 are 06-01 to 06-15, set to 5.0, 10.0 and so on up to 75.0.
    for (int i = 1; i <= 15; ++i)
        values[i] = QString::number(5.0 * i, 'f', 1);
    // Resolution 1 stores tenths and 0 hundredths, so "5.0" becomes 50 or 500.
    for (int resolution : {1, 0}) {
        drive.ClearLog();
        ASSERT_TRUE(Write(6, values, 3, 1, resolution));
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(drive.Register(1, 0x0600 + i), (resolution ? 50 : 500) * i) << resolution << " 06-" << i;
    }
    // The log was cleared at the start of each round, so these are the frames of the second one.
    // Mode 3 sends only the runs that hold 06-01 to 06-15.
    EXPECT_EQ(Frames(6), "R01x3 R04x4 R08x4 R12x4");
}

TEST_F(OrcaGroupWrite, Group00RunSourceAndDistinctMotorParameters)
{
    std::vector<QString> values = SampleValues(0);
    SetEntry(values, 0, 1, "5");
    SetEntry(values, 0, 2, "0");
    // With the station's run source other than 0, 00-01 is held back, and
    // the caller is told of it and of the 00-02 the drive took.
    runSource = 1;
    ASSERT_TRUE(Write(0, values, 3));
    EXPECT_TRUE(Frames(0).startsWith("S02 R05x2"));
    EXPECT_EQ(notWritten, QStringList {"00-01"});
    // Uses count, because the index operator would add the missing register to the map.
    EXPECT_EQ(confirmed.count(0x0001), 0u);
    EXPECT_EQ(confirmed[0x0002], 0);
    EXPECT_EQ(confirmed[0x0009], drive.Register(1, 0x0009)) << "a run is told of too";
    // With 0, 00-01 goes first, even when the drive refuses it (named too).
    drive.ClearLog();
    notWritten.clear();
    confirmed.clear();
    runSource = 0;
    // One exception on 00-01 alone. The write goes on and still succeeds, unlike a failed 10-05 in
    // a later test, which ends its group.
    drive.InjectFault(1, {VirtualDrive::Fault::Exception, 2}, 0x0001, 0x0001, 1);
    SetEntry(values, 0, 2, "2");
    ASSERT_TRUE(Write(0, values, 3));
    EXPECT_TRUE(Frames(0).startsWith("S01 S02 R05x2"));
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(notWritten, QStringList {"00-01"});
    EXPECT_EQ(confirmed.count(0x0001), 0u);
    EXPECT_EQ(confirmed[0x0002], 2);
    EXPECT_EQ(drive.Register(1, 0x0002), 2);

    // Equal 00-05 and 00-06 (2 and " 2") are skipped without a word here:
    // the check tells the caller, who says it once.
    drive.ClearLog();
    notWritten.clear();
    // The pair is compared as numbers, so the space in " 2" does not make the two different.
    SetEntry(values, 0, 5, "2");
    SetEntry(values, 0, 6, " 2");
    bool equalPair = false;
    const orca::GroupWriteContext context {link, 0, 0, runSource, error};
    ASSERT_TRUE(orca::CheckGroupValues(context, 0, values, 1, &equalPair));
    EXPECT_TRUE(equalPair);
    ASSERT_TRUE(Write(0, values, 0));
    // R05x2 is missing and everything else of mode 0 is still sent; both parameters are named as
    // not written.
    EXPECT_EQ(Frames(0), "S01 S02 S07 S08 R09 R12 S13 R14x3 R17x8 S25 S26 R27x2 R31x2");
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(notWritten, (QStringList {"00-05", "00-06"}));
}

TEST_F(OrcaGroupWrite, Param1306ReadBackTakesOnlyAValidReply)
{
    ASSERT_TRUE(Write(13, SampleValues(13), 0));
    // 13-06 was written earlier in the same group, so the read-back has to bring 1307.
    EXPECT_EQ(param1306, SampleRegister(13, 6));

    // An exception reply to the read-back leaves the copy alone; 13-10 still goes.
    drive.AddHandler([](int, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
        // Only reads are answered here, with 0x83, the read function plus the exception bit; for
        // writes nullopt leaves the answer to the drive.
        if (request[1] == 0x03)
            return VirtualDrive::Frame {request[0], 0x83, 2};
        return std::nullopt;
    });
    param1306 = 7;
    drive.ClearLog();
    ASSERT_TRUE(Write(13, SampleValues(13), 0));
    EXPECT_EQ(param1306, 7);
    EXPECT_EQ(Frames(13), "S05 S06 R07x3 B06 S10");
}

TEST_F(OrcaGroupWrite, BroadcastSendsWithoutReading)
{
    const auto start = std::chrono::steady_clock::now();
    param1306 = 7;
    ASSERT_TRUE(Write(13, SampleValues(13), 0, 0));
    // Four frames go out, and each one has to be followed by its own pause of 100 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4 * 100));
    ASSERT_TRUE(DriveLogged(4));
    EXPECT_EQ(Frames(13), "S05 S06 R07x3 S10"); // no read-back of a broadcast
    for (const auto& entry : drive.Log()) {
        EXPECT_EQ(entry.request[0], 0);
        EXPECT_TRUE(entry.reply.empty());
    }
    EXPECT_EQ(param1306, 7);
    // Station 1 took the value although the frames were addressed to 0; 13-09 is the last register
    // of the run.
    EXPECT_EQ(drive.Register(1, 0x0D09), SampleRegister(13, 9));
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(OrcaGroupWrite, FailedRunStopsTheGroupWithItsText)
{
    using Fault = VirtualDrive::Fault;
    const struct {
        Fault fault;
        const char* error;
    } cases[] = {
        {{Fault::NoReply}, "Station NO: 1:write parameter group 5 TimeOut !"},
        {{Fault::BadCrc}, "Station NO: 1:write parameter group 5 CRC parity error !"},
        {{Fault::WrongFunction}, "Station NO: 1:write parameter group 5 Data error !"},
        {{Fault::Exception, 2}, "Station NO: 1:write parameter group 5 Data error !"},
        {{Fault::WrongEcho}, "Station NO: 1:write parameter group 5 Data error !"},
    };
    for (const auto& c : cases) {
        drive.ClearLog();
        // One request fails, and it must not be repeated: a second try would succeed and the group
        // would go on.
        drive.InjectFault(1, c.fault, 0x0511, 0x0523, 1); // the run of 05-17 to 05-35
        EXPECT_FALSE(Write(5, SampleValues(5), 0));
        EXPECT_EQ(error, c.error);
        // The failed run is the last frame in the log, so the run from 05-36 is never sent.
        EXPECT_EQ(Frames(5), "R00x2 R17x19");
    }
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(OrcaGroupWrite, FailedSingleWriteNamesItsStationAndGroupAndStops)
{
    // An old text must be replaced, not kept or added to.
    error = "earlier";
    // Register 0x0A05 is 10-05, the second of four single writes in a row; 10-06 and what follows
    // must not be sent.
    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0x0A05, 0x0A05, 1);
    EXPECT_FALSE(Write(10, SampleValues(10), 0));
    EXPECT_EQ(Frames(10), "R00x4 S04 S05");
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(error, "Station NO: 1:write parameter group 10 TimeOut !");
}

TEST_F(OrcaGroupWrite, BadValuesAreRefusedBeforeAnythingIsSent)
{
    // A value has to fit 16 bits after scaling: 70000 is above 65535, and 6553.6 would be 65536
    // even in tenths. An empty text is refused as well, not taken as 0.
    const struct {
        int group, parameter;
        const char* text;
        const char* error;
    } cases[] = {
        {5, 48, "fast", "Station NO: 1:write parameter group 5 Parameter 05-48: \"fast\" is not a valid value."},
        {11, 58, "70000", "Station NO: 1:write parameter group 11 Parameter 11-58: \"70000\" is not a valid value."},
        {3, 36, "6553.6", "Station NO: 1:write parameter group 3 Parameter 03-36: \"6553.6\" is not a valid value."},
        {1, 0, "G", "Station NO: 1:write parameter group 1 Parameter 01-00: \"G\" is not a valid value."},
        {1, 0, "", "Station NO: 1:write parameter group 1 Parameter 01-00: \"\" is not a valid value."},
    };
    for (const auto& c : cases) {
        std::vector<QString> values = SampleValues(c.group);
        SetEntry(values, c.group, c.parameter, c.text);
        EXPECT_FALSE(Write(c.group, values, 0));
        EXPECT_EQ(error, c.error);
    }
    // A list that is too short is refused by name of the parameter left without a value, here the
    // last one, 03-38.
    std::vector<QString> shortList = SampleValues(3);
    shortList.pop_back();
    EXPECT_FALSE(Write(3, shortList, 0));
    EXPECT_EQ(error, "Station NO: 1:write parameter group 3 Parameter 03-38 has no value to write.");
    // Holds for all the refusals above: the whole group is checked before its first frame, so the
    // drive is never left half written.
    EXPECT_TRUE(drive.Log().empty());

    // An entry the mode does not write may hold anything.
    std::vector<QString> values = SampleValues(2);
    values[0] = "junk";
    EXPECT_TRUE(Write(2, values, 0));
}

// One reading of a text for an integer parameter (00-07) in the writer, the
// import and the copy image: a whole number or nothing.
TEST_F(OrcaGroupWrite, IntegerTextsMeanTheSameToWriterImportAndCopyImage)
{
    // Spaces around a number are allowed and -1 is stored as 0xFFFF. A decimal point is refused
    // even in "2.0", and so are trailing letters, the 0x prefix and anything beyond 16 bits.
    const struct {
        const char* text;
        bool valid;
        int value;
    } cases[] = {
        {"2", true, 2},     {" 3 ", true, 3},   {"-1", true, 0xFFFF}, {"2.7", false, 0}, {"2.0", false, 0},
        {"2x", false, 0},   {"", false, 0},     {"70000", false, 0},  {"0x10", false, 0},
    };
    const auto parameters = orca::EntryParameters(0);
    // The same position serves the writer's list and the entries of the document.
    const size_t entry = size_t(std::find(parameters.begin(), parameters.end(), 7) - parameters.begin());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script.Clear();
        drive.ClearLog();
        // A value that no row writes, so an untouched register can be told from a written one.
        drive.SetRegister(1, 0x0007, 0x1234);
        std::vector<QString> values = SampleValues(0);
        values[entry] = c.text;
        EXPECT_EQ(Write(0, values, 0), c.valid);
        EXPECT_EQ(drive.Register(1, 0x0007), c.valid ? c.value : 0x1234);
        if (!c.valid) {
            // 00-01, 00-02 and the pair 00-05 and 00-06 would go before 00-07, yet none of them
            // may be sent.
            EXPECT_TRUE(drive.Log().empty());
            EXPECT_TRUE(error.endsWith(QStringLiteral("Parameter 00-07: \"%1\" is not a valid value.").arg(c.text)));
        }

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.csv"));
        orca::COrcaDoc source(4, QStringLiteral(ORCA_APP_DIR));
        source.m_Params[0].entries[entry].value = c.text;
        // The export writes even a bad text without complaint; it is the import that has to refuse
        // it.
        ASSERT_TRUE(orca::ExportParamsCsv(source, 33, path));
        orca::COrcaDoc target(4, QStringLiteral(ORCA_APP_DIR));
        EXPECT_EQ(bool(orca::ImportParamsCsv(target, 33, path)), c.valid);
        // An accepted text is kept as typed, spaces included. After a refusal the target still
        // holds its own "0".
        EXPECT_EQ(target.m_Params[0].entries[entry].value, c.valid ? QString::fromLatin1(c.text) : QStringLiteral("0"));

        // The image is built from every transfer group, so the other groups are filled from the
        // document, and only 00-07 can make it fail.
        std::vector<std::vector<QString>> groups;
        for (int g = 0; g < orca::kTransferGroupCount; ++g) {
            groups.emplace_back();
            for (const auto& e : source.m_Params[size_t(g)].entries)
                groups.back().push_back(e.value);
        }
        CopyImage image;
        QString copyError;
        EXPECT_EQ(orca::BuildCopyModuleImage(groups, &image, &copyError), c.valid);
        // The mask keeps the low 16 bits, which makes -1 compare as 0xFFFF.
        if (c.valid)
            EXPECT_EQ(image[0][7] & 0xFFFF, c.value);
        else
            EXPECT_EQ(copyError, QStringLiteral("Parameter 00-07: \"%1\" is not a valid value.").arg(c.text));
    }
}

TEST_F(OrcaGroupWrite, NothingIsSentWithoutAControlModeOrALink)
{
    // Modes outside 0 to 5 write nothing and still count as success.
    for (int mode : {-1, 7}) {
        EXPECT_TRUE(Write(0, SampleValues(0), mode));
        EXPECT_TRUE(Write(15, SampleValues(15), mode));
    }
    EXPECT_TRUE(Write(15, SampleValues(15), 0));
    EXPECT_TRUE(drive.Log().empty());

    // A closed port and a missing one give the same text. The second is tried with station 0, so a
    // broadcast is refused without a link as well.
    link.m_pPort->Close();
    EXPECT_FALSE(Write(4, SampleValues(4), 0));
    EXPECT_EQ(error, "Station NO: 1:write parameter group 4 The link to the drive is not open.");
    link.m_pPort.reset();
    error.clear();
    EXPECT_FALSE(Write(4, SampleValues(4), 0, 0));
    EXPECT_EQ(error, "Station NO: 0:write parameter group 4 The link to the drive is not open.");
    // The link is still missing here, but with nothing to send the write succeeds without needing
    // it.
    EXPECT_TRUE(Write(22, SampleValues(22), 0)); // mode 0 writes nothing of group 22
    EXPECT_TRUE(drive.Log().empty());
    EXPECT_TRUE(script.Messages().isEmpty());
}

} // namespace
