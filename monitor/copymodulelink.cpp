/*
 * Transfers a module group's name and parameter values as request and reply frames. The public
 * steps build a frame, and Exchange adds the CRC, sends it and checks the reply; Control does the
 * same for the short command frames. Values are addressed by byte offset, group after group, with
 * the name in an area of its own. A failed exchange closes the port, so the caller must stop there
 * and open it again before another try. Reading appends to the image, so groups must be read in
 * ascending order from 0 into an empty one.
 */
#include "monitor/copymodulelink.h"
#include "common/driveserial.h"
#include "common/modbus.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QByteArray>
#include <algorithm>

namespace {

constexpr BYTE kAddress = 0xFA;
constexpr BYTE kControlFunction = 0x08;
constexpr BYTE kWriteFunction = 0x10;
constexpr BYTE kReadFunction = 0x03;

constexpr BYTE kConnectCode = 0x00;
constexpr BYTE kNameWrittenCode = 0x10;
constexpr BYTE kWriteFinishedCode = 0x30;
constexpr BYTE kReadStartCode = 0x40;
constexpr BYTE kSessionEndCode = 0x60;

constexpr int kNameAddress = 0x07D0;
constexpr int kNameBytes = 16;
constexpr int kMaxValuesPerFrame = 31;
constexpr unsigned long kShortReplyLength = 9; // echo of seven bytes and the CRC

// Texts of the tool's string table.
constexpr unsigned kCantOpenPortText = 61611;
constexpr unsigned kCrcErrorText = 61614;
constexpr unsigned kDataErrorText = 61616;

// Slots per parameter group 00 to 22; the groups lie one after another.
constexpr int kSlots[kCopyImageGroups] = {33, 26, 37, 39, 19, 49, 48, 29, 31, 10, 30, 59,
                                          0,  11, 0,  0,  10, 12, 7,  8,  33, 42, 19};

// Two bytes a slot, summed over the groups before this one: group 2 starts at 2 x (33 + 26) = 118.
// All groups together take 1104 bytes, which ends below the name area at 0x07D0. Changing a slot
// count moves every later group.
int ByteBase(int group)
{
    int base = 0;
    for (int g = 0; g < std::min(group, kCopyImageGroups); ++g)
        base += 2 * kSlots[g];
    return base;
}

struct Block {
    int count;
    int first;
};

// A group's values in frames of at most 31.
std::vector<Block> BlocksOf(int group)
{
    std::vector<Block> blocks;
    const int slotCount = CopyModuleSlots(group);
    // 33 slots give a frame of 31 from slot 0 and one of 2 from slot 31; a group without slots
    // gives no frames.
    for (int first = 0; first < slotCount; first += kMaxValuesPerFrame)
        blocks.push_back({std::min(kMaxValuesPerFrame, slotCount - first), first});
    return blocks;
}

void AppendWord(std::vector<BYTE>& frame, int word)
{
    // High byte first; the masks cut a value to 16 bits, so -1 goes out as FF FF.
    frame.push_back(BYTE((word >> 8) & 0xFF));
    frame.push_back(BYTE(word & 0xFF));
}

} // namespace

int CopyModuleSlots(int group) { return group >= 0 && group < kCopyImageGroups ? kSlots[group] : 0; }

CCopyModuleLink::CCopyModuleLink(int moduleGroup, CDriveSerial& port, const CopyImage& writeImage,
                                 CopyImage& readImage)
    : m_nGroup(moduleGroup)
    , m_port(port)
    , m_writeImage(writeImage)
    , m_readImage(readImage)
{
}

CCopyModuleLink::~CCopyModuleLink() = default;

BOOL CCopyModuleLink::OpenPort(CDriveSerial& port, const QString& portName)
{
    if (port.InitComm(portName, 9600, 8, 0, 1.0, 2048, 2048))
        return TRUE;
    AfxMessageBox(port.OpenFailureText(LoadString(kCantOpenPortText)), MB_OK);
    return FALSE;
}

int CCopyModuleLink::Fail(unsigned textId)
{
    // The 0 lets callers report, close and leave in one return statement.
    AfxMessageBox(textId, MB_OK);
    m_port.Close();
    return 0;
}

int CCopyModuleLink::Exchange(std::vector<BYTE> frame, unsigned long replyLength, ReplyCheck check,
                              unsigned sendFailText, std::vector<BYTE>* reply)
{
    // The frame is taken by value because the CRC is added to it here; callers pass it without
    // one.
    AppendModbusCrc(frame);
    std::vector<BYTE> received(replyLength);
    if (m_port.CommandSend(frame.data(), frame.size(), received.data(), replyLength) != ERR_NONE)
        return Fail(sendFailText);
    // Byte 2 is the function in every frame built here. A read reply carries data after it, so
    // only that byte can be compared; a write or command reply must repeat the first seven bytes
    // of the request.
    const bool expected = check == ReplyCheck::FunctionByte
        ? received[2] == frame[2]
        : std::equal(frame.begin(), frame.begin() + 7, received.begin());
    if (!expected)
        return Fail(kDataErrorText);
    // Handed over only after the check, so a failed exchange leaves the caller's buffer alone.
    if (reply)
        *reply = std::move(received);
    return 1;
}

int CCopyModuleLink::Control(BYTE code, ReplyCheck check, unsigned sendFailText)
{
    return Exchange({kAddress, BYTE(m_nGroup), kControlFunction, 0x0A, code, 0x00, 0x01}, kShortReplyLength, check,
                    sendFailText);
}

int CCopyModuleLink::Connect() { return Control(kConnectCode, ReplyCheck::FunctionByte, kCrcErrorText); }

int CCopyModuleLink::WriteName(const QString& name)
{
    // Counted in bytes as sent: more than 16 would run past the name area.
    QByteArray bytes = name.toLocal8Bit();
    // At least one byte must stay free for the filler added below, so 15 bytes is the longest
    // name.
    if (bytes.size() >= kNameBytes) {
        AfxMessageBox(QStringLiteral("ERROR1"), MB_OK);
        return 0;
    }
    // The count goes out in words, so the length must be even: "ABC" gets one filler and "AB" two,
    // both making 4 bytes or 2 words. An empty name still sends one word.
    bytes.append(bytes.size() % 2 ? "!" : "!!");
    std::vector<BYTE> frame {kAddress, BYTE(m_nGroup), kWriteFunction};
    AppendWord(frame, kNameAddress);
    AppendWord(frame, int(bytes.size() / 2));
    frame.push_back(BYTE(bytes.size()));
    frame.insert(frame.end(), bytes.begin(), bytes.end());
    if (!Exchange(std::move(frame), kShortReplyLength, ReplyCheck::Echo, kCrcErrorText))
        return 0;
    return Control(kNameWrittenCode, ReplyCheck::Echo, kCrcErrorText);
}

int CCopyModuleLink::WriteGroup(int group)
{
    // The first failing block ends the group, with the port already closed. A group without slots
    // sends nothing and counts as success.
    for (const Block& block : BlocksOf(group))
        if (!WriteBlock(group, ByteBase(group), block.count, block.first))
            return 0;
    return 1;
}

int CCopyModuleLink::WriteBlock(int group, int byteBase, int count, int first)
{
    // The image is built with every slot; anything less must not go out as
    // values of another parameter.
    if (group < 0 || group >= int(m_writeImage.size()) || first < 0 || count < 1
        || first + count > int(m_writeImage[group].size()))
        return Fail(kDataErrorText);
    const std::vector<int>& values = m_writeImage[group];
    std::vector<BYTE> frame {kAddress, BYTE(m_nGroup), kWriteFunction};
    // For group 0 the second block starts at slot 31, so its byte address is 62, while the count
    // that follows is in words.
    AppendWord(frame, byteBase + 2 * first);
    AppendWord(frame, count);
    frame.push_back(BYTE(2 * count));
    for (int i = first; i < first + count; ++i)
        AppendWord(frame, values[i]);
    return Exchange(std::move(frame), kShortReplyLength, ReplyCheck::Echo, kDataErrorText);
}

int CCopyModuleLink::FinishWrite() { return Control(kWriteFinishedCode, ReplyCheck::Echo, kCrcErrorText); }

int CCopyModuleLink::EndSession() { return Control(kSessionEndCode, ReplyCheck::Echo, kCrcErrorText); }

int CCopyModuleLink::ReadName(QString* name)
{
    if (!Control(kReadStartCode, ReplyCheck::Echo, kDataErrorText))
        return 0;
    std::vector<BYTE> frame {kAddress, BYTE(m_nGroup), kReadFunction};
    AppendWord(frame, kNameAddress);
    AppendWord(frame, kNameBytes / 2);
    std::vector<BYTE> reply;
    // The reply is address, group, function, two more bytes, the data from byte 5 and a CRC of two
    // bytes, hence 7 beyond the data.
    if (!Exchange(std::move(frame), 7 + kNameBytes, ReplyCheck::FunctionByte, kDataErrorText, &reply))
        return 0;
    // The name ends at the first blank, or with the name area (never in the CRC).
    const auto begin = reply.begin() + 5;
    // Without a blank, find returns the end of the area and all 16 bytes are taken; a blank at the
    // start gives an empty name.
    const auto end = std::find(begin, begin + kNameBytes, BYTE(' '));
    *name = QString::fromLocal8Bit(QByteArray(reinterpret_cast<const char*>(&*begin), int(end - begin)));
    return 1;
}

int CCopyModuleLink::ReadGroup(int group)
{
    // Collected locally and appended once all blocks are in, so a failure midway adds no partial
    // group to the image.
    std::vector<int> values;
    const int byteBase = ByteBase(group);
    for (const Block& block : BlocksOf(group)) {
        std::vector<BYTE> frame {kAddress, BYTE(m_nGroup), kReadFunction};
        AppendWord(frame, byteBase + 2 * block.first);
        AppendWord(frame, block.count);
        std::vector<BYTE> reply;
        if (!Exchange(std::move(frame), 7 + 2 * block.count, ReplyCheck::FunctionByte, kDataErrorText, &reply))
            return 0;
        // Bytes 01 F4 give 500. Results are 0 to 65535, so a negative number written earlier does
        // not come back negative.
        for (int i = 0; i < block.count; ++i)
            values.push_back((reply[5 + 2 * i] << 8) | reply[6 + 2 * i]);
    }
    if (values.empty())
        values.push_back(0); // the groups that are not transferred
    // One element is added for each successful call, even for a group without slots, which keeps
    // later groups at their own index.
    m_readImage.push_back(std::move(values));
    return 1;
}

// Sends the same code as EndSession; only the text shown when the send fails differs.
int CCopyModuleLink::EndRead() { return Control(kSessionEndCode, ReplyCheck::Echo, kDataErrorText); }
