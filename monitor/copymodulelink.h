#pragma once
// The copy module's frame protocol (address byte 0xFA) on the copy module's
// own serial port: one transfer of a module group's name and parameter values.
#include "platform/wintypes.h"

#include <QString>
#include <vector>

class CDriveSerial;

// A parameter set as the module holds it: element g belongs to parameter
// group g (00 to 22) and holds one register value per slot (slot j is
// parameter GG-j); groups without slots hold the single value 0. Only the low
// 16 bits of a value are sent.
using CopyImage = std::vector<std::vector<int>>;

constexpr int kCopyImageGroups = 23;

// Slots of a parameter group in a module group's value area; 0 for the groups
// that are not transferred (12, 14, 15) and outside 0-22.
int CopyModuleSlots(int group);

class CCopyModuleLink {
public:
    // The transfer reads the write image and appends to the read image; both
    // and the port outlive the link.
    CCopyModuleLink(int moduleGroup, CDriveSerial& port, const CopyImage& writeImage, CopyImage& readImage);
    virtual ~CCopyModuleLink();

    // Opens the copy port at 9600 baud, 8 data bits, no parity, 1 stop bit;
    // shows "Can't Open the Port !" when it cannot.
    static BOOL OpenPort(CDriveSerial& port, const QString& portName);

    // Each returns 1 on success. On a failed or unexpected reply it shows
    // "CRC parity error !" or "Data error !", closes the port and returns 0.
    int Connect();
    // A name of 16 or more bytes is refused with "ERROR1"; the port stays open.
    int WriteName(const QString& name);
    int WriteGroup(int group);
    int WriteBlock(int group, int byteBase, int count, int first);
    int FinishWrite();
    int EndSession();
    int ReadName(QString* name);
    // Appends the group's values to the read image ({0} for 12, 14 and 15).
    int ReadGroup(int group);
    int EndRead();

    int m_nGroup; // the module group, 1 to 128

private:
    enum class ReplyCheck { FunctionByte, Echo };
    int Control(BYTE code, ReplyCheck check, unsigned sendFailText);
    int Exchange(std::vector<BYTE> frame, unsigned long replyLength, ReplyCheck check, unsigned sendFailText,
                 std::vector<BYTE>* reply = nullptr);
    int Fail(unsigned textId);

    CDriveSerial& m_port;
    const CopyImage& m_writeImage;
    CopyImage& m_readImage;
};
