/*
 * Runs CCopyModuleLink against a VirtualCopyModule through a real CDriveSerial port and checks
 * three things: the frames on the wire, the values that come back, and what a failed exchange
 * leaves behind. The fixture opens the port before the test body, and the links it builds share
 * that port, one image to write and one to fill. Link operations return 1 on success and 0 on
 * failure, while ModalScript collects the message texts. Module contents and the read image carry
 * over from one link to the next within a test, so the order of calls matters.
 */
#include "common/driveserial.h"
#include "monitor/copymodulelink.h"
#include "support/testtimeouts.h"
#include "testing/modalscript.h"
#include "testing/virtualcopymodule.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using Fault = VirtualCopyModule::Fault;
using Operation = std::function<int(CCopyModuleLink&)>;

// Every slot of every group with its own value; one negative value.
CopyImage DistinctImage()
{
    CopyImage image;
    for (int group = 0; group < kCopyImageGroups; ++group) {
        // A group without slots still gets one element, so that an image index stays equal to its
        // group number.
        std::vector<int> values(std::max(CopyModuleSlots(group), 1), 0);
        // The slot check keeps that lone element at 0. Real slots start from 1, as in group 22
        // slot 18 = 22019, so a written word differs from an untouched zero.
        for (int slot = 0; CopyModuleSlots(group) && slot < int(values.size()); ++slot)
            values[slot] = 1000 * group + slot + 1;
        image.push_back(values);
    }
    image[1][3] = -15;
    return image;
}

class CopyModuleTransfer : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a closed port.
    void SetUp() override { ASSERT_TRUE(OpenPort()); }

    bool OpenPort()
    {
        if (!CCopyModuleLink::OpenPort(port, QString::fromStdString(module.PortPath())))
            return false;
        port.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        return true;
    }

    // The default 5 is the second byte of the frames expected below.
    CCopyModuleLink Link(int moduleGroup = 5) { return CCopyModuleLink(moduleGroup, port, writeImage, readImage); }

    // Declared before the port, so it is destroyed after it and outlives the open connection.
    VirtualCopyModule module;
    CDriveSerial port;
    ModalScript script;
    CopyImage writeImage = DistinctImage();
    CopyImage readImage;
};

TEST_F(CopyModuleTransfer, FramesAndReplyLengthsOfEveryOperation)
{
    struct Frame {
        std::vector<BYTE> head; // the leading bytes
        std::size_t length;     // with the CRC
        std::size_t replyLength;
    };
    // Seven leading bytes and two of CRC make 9; only the fifth byte tells one control operation
    // from another.
    const auto control = [](BYTE code) { return Frame {{0xFA, 5, 0x08, 0x0A, code, 0x00, 0x01}, 9, 9}; };
    // Eight leading bytes, the text and two CRC bytes give 10 + 2 * words. The literal must hold
    // at least 2 * words characters, padding included.
    const auto name = [](int words, const char* bytes) {
        std::vector<BYTE> head {0xFA, 5, 0x10, 0x07, 0xD0, 0, BYTE(words), BYTE(2 * words)};
        head.insert(head.end(), bytes, bytes + 2 * words);
        return Frame {head, std::size_t(10 + 2 * words), 9};
    };
    QString readName;
    // Rows share one module, so "read name" must follow "15 characters" to find that name. Padding
    // adds one "!" to an odd length and two to an even one, so "ABCD" takes 3 words. A frame
    // carries at most 31 words: group 0 has 33, sent as 31 and 2, the second at byte address 0x3E
    // = 62 = 2 * 31. A read reply is 7 bytes longer than its data, so 31 words give 69.
    const struct {
        const char* what;
        Operation run;
        std::vector<Frame> frames;
    } cases[] = {
        {"connect", [](auto& l) { return l.Connect(); }, {control(0x00)}},
        {"odd name", [](auto& l) { return l.WriteName("ABC"); }, {name(2, "ABC!"), control(0x10)}},
        {"even name", [](auto& l) { return l.WriteName("ABCD"); }, {name(3, "ABCD!!"), control(0x10)}},
        {"empty name", [](auto& l) { return l.WriteName(""); }, {name(1, "!!"), control(0x10)}},
        {"15 characters", [](auto& l) { return l.WriteName("ABCDEFGHIJKLMNO"); },
         {name(8, "ABCDEFGHIJKLMNO!"), control(0x10)}},
        {"group 00 split", [](auto& l) { return l.WriteGroup(0); },
         {{{0xFA, 5, 0x10, 0x00, 0x00, 0, 31, 62}, 72, 9}, {{0xFA, 5, 0x10, 0x00, 0x3E, 0, 2, 4}, 14, 9}}},
        {"group 08 whole", [](auto& l) { return l.WriteGroup(8); }, {{{0xFA, 5, 0x10, 0x02, 0x30, 0, 31, 62}, 72, 9}}},
        {"group 22", [](auto& l) { return l.WriteGroup(22); }, {{{0xFA, 5, 0x10, 0x04, 0x2A, 0, 19, 38}, 48, 9}}},
        {"finish", [](auto& l) { return l.FinishWrite(); }, {control(0x30)}},
        {"end session", [](auto& l) { return l.EndSession(); }, {control(0x60)}},
        {"read name", [&readName](auto& l) { return l.ReadName(&readName); },
         {control(0x40), {{0xFA, 5, 0x03, 0x07, 0xD0, 0, 8}, 9, 23}}},
        {"group 11 split", [](auto& l) { return l.ReadGroup(11); },
         {{{0xFA, 5, 0x03, 0x02, 0xBE, 0, 31}, 9, 69}, {{0xFA, 5, 0x03, 0x02, 0xFC, 0, 28}, 9, 63}}},
        {"group 12 silent", [](auto& l) { return l.ReadGroup(12); }, {}},
        {"end read", [](auto& l) { return l.EndRead(); }, {control(0x60)}},
    };
    for (const auto& c : cases) {
        module.ClearLog();
        auto link = Link();
        EXPECT_EQ(c.run(link), 1) << c.what;
        const auto log = module.Log();
        // Must be fatal: the loop below indexes c.frames by the log's size.
        ASSERT_EQ(log.size(), c.frames.size()) << c.what;
        for (std::size_t i = 0; i < log.size(); ++i) {
            const Frame& expected = c.frames[i];
            // Guards the iterator range below, which would run past a shorter request.
            ASSERT_GE(log[i].request.size(), expected.head.size()) << c.what;
            EXPECT_EQ(std::vector<BYTE>(log[i].request.begin(), log[i].request.begin() + expected.head.size()),
                      expected.head)
                << c.what << " frame " << i;
            EXPECT_EQ(log[i].request.size(), expected.length) << c.what << " frame " << i;
            EXPECT_EQ(log[i].reply.size(), expected.replyLength) << c.what << " frame " << i;
        }
    }
    EXPECT_EQ(readName, "ABCDEFGHIJKLMNO!");
    // Group 11 was never written and reads as 59 zeros; group 12 sends no frame yet still adds its
    // {0}.
    EXPECT_EQ(readImage, (CopyImage {std::vector<int>(59, 0), {0}}));
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(CopyModuleTransfer, WrittenGroupReadsBackUnchanged)
{
    auto writer = Link(128); // the group byte with its top bit set
    ASSERT_EQ(writer.Connect(), 1);
    ASSERT_EQ(writer.WriteName("Pump 3"), 1);
    // Groups without slots are skipped when writing but not when reading, where each adds the {0}
    // that keeps readImage aligned with writeImage.
    for (int group = 0; group < kCopyImageGroups; ++group) {
        if (CopyModuleSlots(group)) {
            ASSERT_EQ(writer.WriteGroup(group), 1) << group;
        }
    }
    ASSERT_EQ(writer.FinishWrite(), 1);
    ASSERT_EQ(writer.EndSession(), 1);

    // The groups lie at the byte bases of the module's table.
    const struct {
        int group, byteBase;
    } bases[] = {{0, 0}, {1, 66}, {5, 308}, {11, 702}, {13, 820}, {20, 916}, {21, 982}, {22, 1066}};
    // Bases count bytes, two per slot: the 33 slots of group 0 put group 1 at 66.
    for (const auto& b : bases) {
        EXPECT_EQ(module.Word(128, b.byteBase), writeImage[b.group][0]) << b.group;
    }
    // The last slot of the last group: 1066 + 2 * 18 = 1102.
    EXPECT_EQ(module.Word(128, 1102), writeImage[22][18]);
    EXPECT_EQ(module.Word(128, 66 + 6), 0xFFF1); // -15: its low 16 bits

    auto reader = Link(128);
    QString name;
    ASSERT_EQ(reader.ReadName(&name), 1);
    for (int group = 0; group < kCopyImageGroups; ++group)
        ASSERT_EQ(reader.ReadGroup(group), 1) << group;
    ASSERT_EQ(reader.EndRead(), 1);

    CopyImage expected = writeImage;
    // Words come back unsigned, so -15 returns as 65536 - 15 = 65521.
    expected[1][3] = 0xFFF1;
    EXPECT_EQ(readImage, expected);
    EXPECT_EQ(name, "Pump"); // the name ends at its first blank
    EXPECT_EQ(module.Name(128), "Pump 3!!        ");
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(CopyModuleTransfer, FailedExchangeShowsItsTextAndClosesThePort)
{
    QString name;
    // The text depends on the operation as well as the fault: a bad CRC is "CRC parity error !"
    // from Connect but "Data error !" from WriteGroup and ReadName.
    const struct {
        Fault::Kind fault;
        int function;
        Operation run;
        const char* message;
    } cases[] = {
        {Fault::BadCrc, 0x08, [](auto& l) { return l.Connect(); }, "CRC parity error !"},
        {Fault::WrongFunction, 0x08, [](auto& l) { return l.Connect(); }, "Data error !"},
        {Fault::NoReply, 0x10, [](auto& l) { return l.WriteName("A"); }, "CRC parity error !"},
        {Fault::NoReply, 0x08, [](auto& l) { return l.FinishWrite(); }, "CRC parity error !"},
        {Fault::WrongFunction, 0x08, [](auto& l) { return l.EndSession(); }, "Data error !"},
        {Fault::BadCrc, 0x10, [](auto& l) { return l.WriteGroup(0); }, "Data error !"},
        {Fault::BadCrc, 0x08, [&name](auto& l) { return l.ReadName(&name); }, "Data error !"},
        {Fault::NoReply, 0x03, [](auto& l) { return l.ReadGroup(5); }, "Data error !"},
        {Fault::WrongFunction, 0x03, [](auto& l) { return l.ReadGroup(13); }, "Data error !"},
        {Fault::NoReply, 0x08, [](auto& l) { return l.EndRead(); }, "Data error !"},
    };
    for (const auto& c : cases) {
        // The row before has closed the port, so it is opened again with its timeouts; the first
        // row uses the one from SetUp.
        ASSERT_TRUE(port.IsOpen() || OpenPort());
        script.Clear();
        module.InjectFault({c.fault}, c.function, 1);
        auto link = Link();
        EXPECT_EQ(c.run(link), 0) << c.message;
        EXPECT_EQ(script.Messages(), QStringList {c.message}) << c.function;
        EXPECT_FALSE(port.IsOpen()) << c.message;
        module.ClearFaults();
    }
    EXPECT_TRUE(readImage.empty()); // a failed group adds nothing

    // Without an open port the first frame fails the same way.
    script.Clear();
    // The last row left the port closed; with the log emptied, any entry afterwards would come
    // from this call.
    module.ClearLog();
    auto link = Link();
    EXPECT_EQ(link.ReadName(&name), 0);
    EXPECT_EQ(script.Messages(), QStringList {"Data error !"});
    EXPECT_TRUE(module.Log().empty());
}

TEST_F(CopyModuleTransfer, NameOfSixteenCharactersIsRefused)
{
    // By the padding rule 16 characters would need 9 words, while ReadName fetches 8. The refusal
    // comes before any frame is sent and, unlike a failed exchange, leaves the port open.
    auto link = Link();
    EXPECT_EQ(link.WriteName("ABCDEFGHIJKLMNOP"), 0);
    EXPECT_EQ(script.Messages(), QStringList {"ERROR1"});
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(module.Log().empty());
}

TEST(CopyModulePort, UnopenablePortIsReported)
{
    // No fixture here: the port has never been opened, and the message must carry both the path
    // and the system's error text.
    ModalScript script;
    CDriveSerial port;
    EXPECT_FALSE(CCopyModuleLink::OpenPort(port, QStringLiteral("/nonexistent/tty")));
    EXPECT_EQ(script.Messages(), QStringList {"Can't Open the Port !\n/nonexistent/tty: No such file or directory"});
}

} // namespace
