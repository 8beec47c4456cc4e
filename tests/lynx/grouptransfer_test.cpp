/*
 * Checks how the Lynx document moves parameter groups between its table and a virtual drive on a
 * serial link. Expected register runs are built by hand and compared with the requests the drive
 * logged, so both the frames and their order are fixed. Other tests set registers or texts,
 * transfer a group and look at the opposite end, at the error text and at what was sent. Results
 * are 1 for success and 0 for failure. The log and injected faults persist within a test, so they
 * are cleared before a step that must be judged alone.
 */
#include "lynx/grouptransfer.h"
#include "lynx/valueformat.h"
#include "support/linkedlynxframe.h"

#include <set>

namespace {

using lynx::CMainFrame;

// A run of consecutive registers, as one request covers it. The defaulted comparison is what lets
// whole vectors of runs be compared in one expectation.
struct Span {
    int first;
    int count;
    bool operator==(const Span&) const = default;
};

// Lets a failed expectation print runs readably. It switches back to decimal before the count, so
// 0x0511 with 32 registers prints as "0x511 x 32".
std::ostream& operator<<(std::ostream& out, const Span& run)
{
    return out << std::hex << "0x" << run.first << std::dec << " x " << run.count;
}

// Joins two bytes, high byte first. In a request, offset 2 gives the first register and offset 4
// the register count.
int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

// The drive's function-block area in the order of groups 14 and 15.
std::vector<Span> BlockRuns(bool current)
{
    // One run per block, and the runs in sequence give the entry numbers. For group 14 that is 16
    // + 8 + 12 + 12 = 48 entries, so 14-38 is the third register of the first run in the last
    // loop, 0xA2A7. For group 15 it is 16 + 8 + 4 + 4 entries plus the single register 0x0F20, 33
    // in all.
    std::vector<Span> runs;
    for (int i = 0; i < 8; ++i)
        runs.push_back({(current ? 0xA203 : 0xA201) + 5 * i, 2});
    for (int i = 0; i < 8; ++i)
        runs.push_back({(current ? 0xA22B : 0xA22A) + 4 * i, 1});
    for (int i = 0; i < 4; ++i)
        runs.push_back({(current ? 0xA294 : 0xA291) + 5 * i, current ? 1 : 3});
    for (int i = 0; i < 4; ++i)
        runs.push_back({(current ? 0xA2A8 : 0xA2A5) + 5 * i, current ? 1 : 3});
    if (current)
        runs.push_back({0x0F20, 1});
    return runs;
}

// The requests of a read of every group, in order.
std::vector<Span> ExpectedReads()
{
    // No run exceeds 32 registers, so the 49 registers of group 05 need two requests, 17 and then
    // 32. Group 02 is read in one piece, including the six registers that have no entry.
    std::vector<Span> runs {{0x0000, 21}, {0x0100, 13}, {0x0200, 17}, {0x0300, 27}, {0x0400, 17},
                           {0x0500, 17}, {0x0511, 32}, {0x0600, 32}, {0x0620, 16}, {0x0700, 15},
                           {0x0800, 19}, {0x0900, 10}, {0x0A00, 23}, {0x0B00, 18}, {0x0C00, 16},
                           {0x0D00, 9}};
    // Set values come first, then current values, because group 14 is read before group 15.
    for (bool current : {false, true})
        for (const Span& run : BlockRuns(current))
            runs.push_back(run);
    return runs;
}

// The frames of a write of groups 00 to 14, in order.
std::vector<Span> ExpectedWrites()
{
    // The gaps are registers a write must leave out: 0x0001 and 0x0008 in group 00, for example,
    // and 0x0208 to 0x020D in group 02. Group 05 splits as 32 and 17 here, unlike its read, so its
    // second write frame starts at 0x0520 and not at 0x0511.
    std::vector<Span> runs {{0x0000, 1},  {0x0002, 6},  {0x0009, 12}, {0x0100, 12}, {0x0200, 8},  {0x020E, 3},
                           {0x0300, 27}, {0x0400, 16}, {0x0500, 32}, {0x0520, 17}, {0x0600, 32}, {0x0620, 16},
                           {0x0700, 15}, {0x0800, 19}, {0x0906, 4},  {0x0A00, 23}, {0x0B00, 18}, {0x0C00, 5},
                           {0x0D03, 4},  {0x0D08, 1}};
    for (const Span& run : BlockRuns(false))
        runs.push_back(run);
    return runs;
}

class LynxGroupTransfer : public LinkedLynxFrame {
protected:
    // The runs of the logged requests of one function; frame lengths checked
    // on the way.
    std::vector<Span> LoggedRuns(int function) const
    {
        std::vector<Span> runs;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            if (f[1] != function)
                continue;
            runs.push_back({Word(f, 2), Word(f, 4)});
            if (function == 0x10) {
                // Nine bytes surround the data: station, function, two for the address, two for
                // the count, the byte count and two for the CRC. A write of 21 registers is
                // therefore 51 bytes long.
                EXPECT_EQ(int(f.size()), 9 + 2 * Word(f, 4));
                EXPECT_EQ(f[6], 2 * Word(f, 4));
            }
        }
        return runs;
    }

    QString Value(int group, int entry) const { return Doc().m_Params[size_t(group)].entries[size_t(entry)].value; }
    void SetValue(int group, int entry, const QString& text)
    {
        Doc().m_Params[size_t(group)].entries[size_t(entry)].value = text;
    }
};

TEST_F(LynxGroupTransfer, ReadsEveryGroupWithItsRequestsAndWritesGroups00To14WithTheirFrames)
{
    drive.ClearLog();
    ASSERT_EQ(Doc().ReadAllParameters(*frame, 1), 1);
    EXPECT_EQ(LoggedRuns(0x03), ExpectedReads());

    drive.ClearLog();
    ASSERT_EQ(Doc().WriteAllParameters(*frame, 1), 1);
    EXPECT_EQ(LoggedRuns(0x10), ExpectedWrites());
    // A write must not read anything back from the drive.
    EXPECT_EQ(LoggedRuns(0x03), std::vector<Span> {});
    for (const auto& entry : drive.Log())
        EXPECT_EQ(entry.request[0], 1);
}

// What one drive holds, read into a project and written to another drive at
// once, arrives there register for register.
TEST_F(LynxGroupTransfer, ValuesReadFromOneDriveAndWrittenToAnotherArriveUnchanged)
{
    // Only registers that a write covers can be expected to reach the second drive, so the set
    // comes from the write runs.
    std::set<int> written;
    for (const Span& run : ExpectedWrites())
        for (int reg = run.first; reg < run.first + run.count; ++reg)
            written.insert(reg);
    for (int reg : written) {
        // Bit texts (03-09, 08-00) hold values below 32, 12-00 below 32768.
        std::uint16_t value = std::uint16_t(reg * 37 + 1);
        if (reg == 0x0309 || reg == 0x0800)
            value = std::uint16_t(reg % 32);
        // The factor 37 is odd, so the formula gives each register a different 16-bit value even
        // after wrapping, and a value that lands in the wrong register shows up. Register 0x0100
        // gets 256 * 37 + 1 = 9473.
        drive.SetRegister(1, reg, value);
    }
    drive.SetRegister(1, 0x0101, 41);    // 4.1
    // In double arithmetic 0.29 * 100 falls just below 29, so a conversion that truncated would
    // send 28.
    drive.SetRegister(1, 0x0102, 29);    // 0.29
    drive.SetRegister(1, 0x0501, 65535); // 655.35
    // The formula would give 48129 here, above what 12-00 can hold. The text is octal: 777 is 511.
    drive.SetRegister(1, 0x0C00, 511);   // 00777
    drive.SetRegister(2, 0x0001, 4321);  // 00-01 is never written

    ASSERT_EQ(Doc().ReadAllParameters(*frame, 1), 1);
    EXPECT_EQ(Value(1, 1), "4.1");
    EXPECT_EQ(Value(1, 2), "0.29");
    EXPECT_EQ(Value(5, 1), "655.35");
    EXPECT_EQ(Value(12, 0), "00777");
    ASSERT_EQ(Doc().WriteAllParameters(*frame, 2), 1);

    for (int reg : written)
        EXPECT_EQ(drive.Register(2, reg), drive.Register(1, reg)) << std::hex << reg;
    EXPECT_EQ(drive.Register(2, 0x0001), 4321);
}

TEST_F(LynxGroupTransfer, RegistersReadAsTheirEntriesShowThem)
{
    // The rows take the ends of the 16-bit range for each number of decimals, then bit texts (0x15
    // is 10101), octal, and zero padding to five or four digits. The two rows for 12-09 pin the
    // step between 159 and 160. Entry 02-08 lies at 0x020E because six registers before it have no
    // entry.
    struct Case {
        int reg;
        std::uint16_t value;
        int group;
        int entry;
        const char* text;
    } cases[] = {
        {0x0000, 0, 0, 0, "0"},          {0x0000, 65535, 0, 0, "65535"},   {0x0101, 0, 1, 1, "0.0"},
        {0x0101, 65535, 1, 1, "6553.5"}, {0x0102, 0, 1, 2, "0.00"},        {0x0102, 65535, 1, 2, "655.35"},
        {0x0D01, 0, 13, 1, "0.000"},     {0x0D01, 65535, 13, 1, "65.535"}, {0x0309, 0x15, 3, 9, "10101"},
        {0x0800, 0x15, 8, 0, "10101"},   {0x0C06, 0x15, 12, 6, "10101"},   {0x0C00, 511, 12, 0, "00777"},
        {0x0C09, 159, 12, 9, "1"},       {0x0C09, 160, 12, 9, "2"},        {0x030A, 42, 3, 10, "00042"},
        {0x0C05, 42, 12, 5, "00042"},    {0x0D08, 7, 13, 8, "0007"},       {0x020E, 5, 2, 8, "5"},
        {0x0210, 7, 2, 10, "7"},         {0x0E00, 3, 14, 0, "3"},          {0xA2A7, 9, 14, 38, "9"},
        {0xA2B7, 6, 15, 31, "6"},        {0x0F20, 1, 15, 32, "1"},
    };
    for (const Case& c : cases) {
        drive.SetRegister(1, c.reg, c.value);
        ASSERT_EQ(Doc().ReadGroup(c.group, 1, 0), 1) << c.reg;
        EXPECT_EQ(Value(c.group, c.entry), c.text) << std::hex << c.reg << " " << std::dec << c.value;
    }

    // Registers 02-08 to 02-13 are read and dropped.
    const auto group02 = Doc().m_Params[2].entries;
    // Had the reader not skipped these, 02-08 would now show 9999 and the entries after it would
    // be shifted.
    for (int reg = 0x0208; reg <= 0x020D; ++reg)
        drive.SetRegister(1, reg, 9999);
    ASSERT_EQ(Doc().ReadGroup(2, 1, 0), 1);
    EXPECT_EQ(Doc().m_Params[2].entries, group02);
}

TEST_F(LynxGroupTransfer, WritersSendTheRegisterValueOfEachText)
{
    struct Case {
        int group;
        int entry;
        const char* text;
        int reg;
        std::uint16_t value;
    } cases[] = {
        {3, 9, "10101", 0x0309, 21},   {12, 0, "00777", 0x0C00, 511},   {1, 2, "0.29", 0x0102, 29},
        {1, 1, "4.1", 0x0101, 41},     {5, 1, "655.35", 0x0501, 65535}, {0, 4, " 12", 0x0004, 12},
        {13, 8, "1150", 0x0D08, 1150}, {14, 37, "250", 0xA2A6, 250},
    };
    // All texts are set before the values are collected once, so rows of the same group, such as
    // 1-01 and 1-02, travel in the same frame.
    for (const Case& c : cases)
        SetValue(c.group, c.entry, QString::fromLatin1(c.text));
    const auto values = Doc().CollectDocValues();
    for (const Case& c : cases) {
        ASSERT_EQ(Doc().WriteGroup(c.group, values[size_t(c.group)], 1), 1) << c.text;
        EXPECT_EQ(drive.Register(1, c.reg), c.value) << c.text;
    }
    // A text that is no value of its parameter sends nothing of its group
    // (not 0, its low 16 bits or its leading number), naming the parameter.
    const struct {
        // Each row breaks one rule: not a number, negative, trailing letter, one decimal too many,
        // 65536 after scaling, a digit other than 0 and 1, and a digit that is not octal. A
        // leading blank alone is accepted, as " 12" above shows.
        int group, entry;
        const char* text;
    } refused[] = {{0, 2, "abc"}, {0, 3, "-1"}, {0, 4, " 12x"}, {1, 2, "0.295"}, {5, 1, "655.36"}, {3, 9, "10201"},
                   {12, 0, "00778"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        // The bad text goes into a copy, so the document keeps valid values for the next row.
        std::vector<QString> group = Doc().CollectDocValues()[size_t(c.group)];
        group[size_t(c.entry)] = QString::fromLatin1(c.text);
        drive.ClearLog();
        EXPECT_EQ(Doc().WriteGroup(c.group, group, 1), 0);
        EXPECT_TRUE(Doc().m_strXferError.contains(QStringLiteral("\"%1\"无效").arg(c.text)))
            << Doc().m_strXferError.toStdString();
        EXPECT_TRUE(drive.Log().empty());
    }
    // Group 15 is never written.
    drive.ClearLog();
    // The call still reports success, although nothing is sent.
    EXPECT_EQ(Doc().WriteGroup(15, std::vector<QString>(33, QStringLiteral("1")), 1), 1);
    EXPECT_TRUE(drive.Log().empty());
}

// A project whose table lacks a value a frame carries sends nothing of the
// group, instead of a 0 for it.
TEST_F(LynxGroupTransfer, AGroupWithoutAValueOfItsFramesIsRefusedBeforeItsFirstFrame)
{
    auto values = Doc().CollectDocValues()[5];
    // Entries 0 to 39 remain, so 05-40 is the first one missing. It belongs to the second frame,
    // which starts at entry 32; a check made frame by frame would already have sent the first.
    values.resize(40);
    drive.ClearLog();
    EXPECT_EQ(Doc().WriteGroup(5, values, 1), 0);
    EXPECT_EQ(Doc().m_strXferError, "参数05-40不在参数表中,无法写入!");
    EXPECT_TRUE(drive.Log().empty());
}

TEST_F(LynxGroupTransfer, AReadThatFailsPartWayLeavesTheTableAsItWas)
{
    const ParamTable before = Doc().m_Params;
    // The fault hits only the second request of group 05. Everything before it has been read
    // successfully by then, so an unchanged table shows that values are stored only after the
    // whole read succeeds.
    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0x0511, 0x0511);
    // Shown by hand, so that finding it hidden afterwards proves the failure path closed it.
    frame->m_pProgressDlg->ShowWindow(true);
    EXPECT_EQ(Doc().ReadAllParameters(*frame, 1), 0);
    EXPECT_EQ(Doc().m_strXferError, "超时!");
    EXPECT_EQ(Doc().m_Params, before);
    EXPECT_FALSE(frame->m_pProgressDlg->isVisible());
    EXPECT_EQ(LoggedRuns(0x03).back(), (Span {0x0511, 32}));
}

TEST_F(LynxGroupTransfer, ReadFailuresNameTheirCause)
{
    struct Case {
        VirtualDrive::Fault fault;
        const char* text;
    } cases[] = {
        {{VirtualDrive::Fault::BadCrc}, "CRC校验出错!"},
        {{VirtualDrive::Fault::NoReply}, "超时!"},
        {{VirtualDrive::Fault::WrongFunction}, "通讯出错!"},
        {{VirtualDrive::Fault::Exception, 2}, "通讯出错!"},
        {{VirtualDrive::Fault::WrongEcho}, "通讯出错!"},
    };
    for (const Case& c : cases) {
        // An injected fault stays active, which is why one injection serves both the read and the
        // write below. It must be removed before the next cause is tried.
        drive.ClearFaults();
        drive.InjectFault(1, c.fault);
        EXPECT_EQ(Doc().ReadGroup(4, 1, 0), 0);
        EXPECT_EQ(Doc().m_strXferError, QString::fromUtf8(c.text));
        EXPECT_EQ(Doc().WriteGroup(4, Doc().CollectDocValues()[4], 1), 0);
        EXPECT_EQ(Doc().m_strXferError, QString::fromUtf8(c.text));
    }
}

// A time-out on the second frame of group 05: its first frame stays written,
// nothing after it is sent.
TEST_F(LynxGroupTransfer, AWriteStopsAtItsFirstFailedFrame)
{
    for (size_t e = 1; e < Doc().m_Params[5].entries.size(); ++e) // 05-00 is a list
        Doc().m_Params[5].entries[e].value = QStringLiteral("2.5");
    // The frame is lost on the line: the drive neither takes nor answers it.
    drive.AddHandler([](int, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
        if (request[1] == 0x10 && Word(request, 2) == 0x0520)
            return VirtualDrive::Frame {};
        // No value means the drive handles the request as usual, while the empty frame above means
        // no answer.
        return std::nullopt;
    });
    const std::uint16_t before = drive.Register(1, 0x0520);
    drive.ClearLog();
    frame->m_pProgressDlg->ShowWindow(true);
    EXPECT_EQ(Doc().WriteAllParameters(*frame, 1), 0);
    EXPECT_EQ(Doc().m_strXferError, "超时!");
    EXPECT_FALSE(frame->m_pProgressDlg->isVisible());
    // 0x051F is the last register of the first frame. Its entry has one decimal, so "2.5" arrives
    // as 25.
    EXPECT_EQ(drive.Register(1, 0x051F), 25);
    EXPECT_EQ(drive.Register(1, 0x0520), before);
    EXPECT_EQ(LoggedRuns(0x10).back(), (Span {0x0520, 17}));
}

// Compare reads beside the values: the current values and the modified
// flag stay.
TEST_F(LynxGroupTransfer, CompareReadFillsOnlyTheComparedValues)
{
    drive.SetRegister(1, 0x0003, 77);
    const ParamTable before = Doc().m_Params;
    frame->m_bCompare = 1;
    ASSERT_EQ(Doc().ReadAllParameters(*frame, 1), 1);
    frame->m_bCompare = 0;
    // Only the value texts are compared, since the compare texts are meant to change and would
    // make the whole tables differ.
    for (size_t g = 0; g < before.size(); ++g)
        for (size_t e = 0; e < before[g].entries.size(); ++e)
            EXPECT_EQ(Doc().m_Params[g].entries[e].value, before[g].entries[e].value);
    EXPECT_EQ(Doc().m_Params[0].entries[3].compare, "77");
    EXPECT_FALSE(Doc().IsModified());
}

// A group 12 of 15 entries (a table cut short): the reader's 16th register
// goes nowhere.
TEST_F(LynxGroupTransfer, AShortTableTakesWhatItHolds)
{
    ASSERT_EQ(Doc().m_Params[12].entries.size(), 16u);
    Doc().m_Params[12].entries.pop_back();
    drive.SetRegister(1, 0x0C0E, 5);
    drive.SetRegister(1, 0x0C0F, 6);
    ASSERT_EQ(Doc().ReadGroup(12, 1, 0), 1);
    EXPECT_EQ(Value(12, 14), "5");
    // With only three groups left, group 12 has no place at all; the read still succeeds and
    // stores nothing.
    Doc().m_Params.resize(3);
    EXPECT_EQ(Doc().ReadGroup(12, 1, 0), 1);
}

TEST_F(LynxGroupTransfer, RunStateIsBitZeroOfTheStatusWord)
{
    int running = -1;
    // Bit 1 is set in both status words, so a test for a nonzero word would wrongly report the
    // second one as running.
    drive.SetRegister(1, VirtualDrive::kStatusRegister, 0x0003);
    ASSERT_EQ(lynx::ReadRunState(1, &running), 1);
    EXPECT_EQ(running, 1);
    drive.SetRegister(1, VirtualDrive::kStatusRegister, 0x0002);
    ASSERT_EQ(lynx::ReadRunState(1, &running), 1);
    EXPECT_EQ(running, 0);

    // The value -1 is neither state, so finding it again at the end shows that neither failure
    // writes to the result.
    running = -1;
    drive.InjectFault(1, {VirtualDrive::Fault::NoReply});
    EXPECT_EQ(lynx::ReadRunState(1, &running), 0);
    drive.ClearFaults();
    drive.InjectFault(1, {VirtualDrive::Fault::Exception, 2});
    EXPECT_EQ(lynx::ReadRunState(1, &running), 0);
    EXPECT_EQ(running, -1);
    // Unlike the group transfers, which leave their error text in the document, this function
    // reports failures in messages of its own.
    EXPECT_EQ(script.Messages(), (QStringList {"超时!", "通信错误!!!"}));
}

} // namespace
