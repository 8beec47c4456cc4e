/*
 * Checks how a parameter group is read from the drive: first the list of register requests for
 * each group, then the reading itself against the virtual drive. Registers are set to known values
 * and must come back as the text of their format, placed by the group's entry order. A failed
 * request must leave the caller's values untouched and hand back its error text.
 */
#include "orca/groupread.h"
#include "orca/valueformat.h"
#include "support/linkfixture.h"

namespace {

TEST(OrcaGroupRead, RequestsOfEveryGroup)
{
    int total = 0;
    for (int group = 0; group < orca::kTransferGroupCount; ++group) {
        const auto requests = orca::GroupReadRequests(group);
        total += int(requests.size());
        for (const auto& r : requests)
            EXPECT_LE(r.count, 32) << group;
    }
    EXPECT_EQ(total, 80);
    const auto g14 = orca::GroupReadRequests(14);
    // Some parameters are read from registers outside the plain group * 256 + parameter scheme.
    // Group 15 returns to it at request 24: 0x0F20 is 15-32.
    EXPECT_EQ(g14[2].firstRegister, 0xA20B);
    EXPECT_EQ(g14[2].count, 2);
    EXPECT_EQ(g14[10].firstRegister, 0xA232);
    EXPECT_EQ(g14[10].count, 1);
    const auto g15 = orca::GroupReadRequests(15);
    EXPECT_EQ(g15[19].firstRegister, 0xA2A3);
    EXPECT_EQ(g15[23].firstRegister, 0xA2B7);
    EXPECT_EQ(g15[24].firstRegister, 0x0F20);
    EXPECT_EQ(orca::GroupReadRequests(21)[1].firstRegister, 0x150B);
    EXPECT_TRUE(orca::GroupReadRequests(23).empty());
}

using OrcaGroupReadLink = LinkFixture;

TEST_F(OrcaGroupReadLink, ReadsEveryGroupInItsFormats)
{
    // The format decides the text: 6000 becomes "60.00", 125 in 03-34 becomes "1.25", and 0xAB in
    // 01-00 stays "AB".
    drive.SetRegister(1, 0x0008, 6000);  // 00-08 frequency
    drive.SetRegister(1, 0x0020, 7);     // 00-32, second request
    drive.SetRegister(1, 0x0100, 0xAB);  // 01-00 hexadecimal
    drive.SetRegister(1, 0x0322, 125);   // 03-34 hundredths
    // These two registers make up 12-00. The low byte 0x34 of the first goes above the 0x5678 of
    // the second, giving 0x345678 or 3430008; the 0x12 does not count.
    drive.SetRegister(1, 0x2510, 0x1234);
    drive.SetRegister(1, 0x2511, 0x5678);
    drive.SetRegister(1, 0x0C01, 9);     // 12-01
    drive.SetRegister(1, 0xA20B, 300);   // T3 set value 1 = 14-04
    drive.SetRegister(1, 0xA2B7, 11);    // MD4 result = 15-31
    drive.SetRegister(1, 0x0F20, 12);    // 15-32
    drive.SetRegister(1, 0x1529, 41);    // 21-41
    drive.SetRegister(1, 0x1600, 375);   // 22-00 hundredths
    const struct {
        int group, parameter;
        const char* text;
    } samples[] = {
        {0, 8, "60.00"}, {0, 32, "7"},  {1, 0, "AB"},  {3, 34, "1.25"}, {12, 0, "3430008"}, {12, 1, "9"},
        {14, 4, "300"},  {15, 31, "11"}, {15, 32, "12"}, {21, 41, "41"},  {22, 0, "3.75"},
    };
    std::vector<std::vector<QString>> groups;
    for (int group = 0; group < orca::kTransferGroupCount; ++group) {
        std::vector<QString> values;
        QString error;
        // Stops the test at the first failure, because the samples below index the groups by
        // number.
        ASSERT_EQ(orca::ReadGroupFromDrive(port, 1, group, 0, &values, &error), 1) << group << error.toStdString();
        EXPECT_EQ(values.size(), orca::EntryParameters(group).size()) << group;
        groups.push_back(values);
    }
    for (const auto& s : samples) {
        const auto parameters = orca::EntryParameters(s.group);
        // Values are stored by entry position, which need not equal the parameter number, so the
        // position is looked up.
        const auto entry = std::find(parameters.begin(), parameters.end(), s.parameter) - parameters.begin();
        EXPECT_EQ(groups[s.group][entry], s.text) << s.group << "-" << s.parameter;
    }
}

TEST_F(OrcaGroupReadLink, FailedRequestLeavesTheValuesAlone)
{
    using Fault = VirtualDrive::Fault;
    const struct {
        Fault fault;
        const char* error;
    } cases[] = {
        {{Fault::NoReply}, "TimeOut !"},
        {{Fault::BadCrc}, "CRC parity error !"},
        {{Fault::Exception, 2}, "Data error !"},
        {{Fault::WrongFunction}, "Data error !"},
        {{Fault::WrongEcho}, "Data error !"},
    };
    for (const auto& c : cases) {
        // The fault below has no request count, so the one from the row before is removed first.
        drive.ClearFaults();
        // Registers 0x0320 to 0x0326 are 03-32 to 03-38. The first request succeeds, so values
        // already read must be held back when the second fails.
        drive.InjectFault(1, c.fault, 0x0320, 0x0326); // second request of group 03
        std::vector<QString> values {"kept"};
        QString error;
        std::vector<int> positions;
        EXPECT_EQ(orca::ReadGroupFromDrive(port, 1, 3, 0, &values, &error, [&](int p) { positions.push_back(p); }), 0);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(values, std::vector<QString> {"kept"});
        EXPECT_EQ(positions, std::vector<int> {4}) << "the bar moved after the first 32 registers only";
    }
}

} // namespace
