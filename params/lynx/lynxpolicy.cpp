#include "params/lynx/lynxpolicy.h"
#include "common/driveserial.h"
#include "common/modbus.h"
#include "common/stationlistdlg.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/modeltable.h"
#include "lynx/registerexchange.h"
#include "lynx/strings.h"
#include "lynx/valueformat.h"
#include "platform/messagebox.h"

#include <cmath>

namespace lynx {

namespace {
// The group and entry of a register; group -1 for none.
struct EntryOfReg {
    int group = -1;
    int entry = -1;
};
EntryOfReg FindEntry(int reg)
{
    for (int group = 0; group < kParamGroups; ++group)
        if (const int entry = EntryOfRegister(group, reg); entry >= 0)
            return {group, entry};
    return {};
}

} // namespace

LynxPolicy::LynxPolicy(const LynxEditorHost& host)
    : m_host(host)
{
}

// Cross-checks read the drive after the lock (group 00) unless a page
// places them elsewhere (group 02: before the lock).
const WritePlan LynxPolicy::kPlan = ::Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations, WriteStep::Lock,
                                           WriteStep::ReadOnly, WriteStep::Running, WriteStep::CrossCheck,
                                           WriteStep::Send})
                                        .FirstStationOnly();
const WritePlan LynxPolicy::kRefuseFirstPlan = ::Plan({WriteStep::Exchange, WriteStep::ReadOnly, WriteStep::Value,
                                                      WriteStep::Stations, WriteStep::Lock, WriteStep::Running,
                                                      WriteStep::CrossCheck, WriteStep::Send})
                                                   .FirstStationOnly();
const WritePlan LynxPolicy::kAskThenRefusePlan
    = ::Plan({WriteStep::Exchange, WriteStep::Stations, WriteStep::ReadOnly}).FirstStationOnly();
const WritePlan LynxPolicy::kRefusePlan = ::Plan({WriteStep::ReadOnly});

unsigned LynxPolicy::MessageId(Message message) const
{
    switch (message) {
    case Message::NotLinked: return IDS_NOT_LINKED;
    case Message::OutOfRange: return IDS_OUT_OF_RANGE;
    case Message::WriteDone: return IDS_WRITE_DONE;
    case Message::ReadOnly: return IDS_READ_ONLY;
    case Message::Running: return IDS_DRIVE_RUNNING;
    case Message::StateUnknown: return 0; // the failed read has said why
    }
    return 0;
}

ParamTable& LynxPolicy::Table() const { return Doc().m_Params; }

bool LynxPolicy::IsLinked() const { return Frame().m_bLinked != 0; }

std::optional<int> LynxPolicy::Key(DriveKey key) const
{
    const int code = Frame().m_nModelCode;
    switch (key) {
    case DriveKey::ModelCode: return code;
    case DriveKey::ModelRow:
        for (int row = 0; row < int(std::size(ModelTable)); ++row)
            if (ModelTable[row].code == code)
                return row;
        return std::nullopt;
    case DriveKey::VoltageClass:
        if (IsClass200(code))
            return 2;
        return code > 400 ? std::optional<int>(4) : std::nullopt;
    case DriveKey::FreqResolution:
    case DriveKey::ControlMode:
    case DriveKey::None: break;
    }
    return std::nullopt;
}

std::vector<int> LynxPolicy::LinkedStations() const { return Frame().m_Stations; }

int LynxPolicy::ValueDecimals(int reg) const
{
    const EntryOfReg at = FindEntry(reg);
    return DecimalsOf(EntryFormat(at.group, at.entry));
}

std::optional<int> LynxPolicy::TextToRegister(int reg, const QString& text) const
{
    // The group writers' conversion, for a text that is a number of the
    // parameter and fits its register: "12abc" or 700.00 for a register of
    // hundredths is refused rather than cut.
    const EntryOfReg at = FindEntry(reg);
    const ValueFormat format = EntryFormat(at.group, at.entry);
    const QString number = ValueText(format, text).trimmed();
    bool ok = false;
    double value = 0;
    if (DecimalsOf(format) == 0)
        value = number.toInt(&ok);
    else
        value = number.toDouble(&ok) * std::pow(10.0, DecimalsOf(format));
    if (!ok || value < -32768 || value > 65535.5)
        return std::nullopt;
    return lynx::TextToRegister(format, number);
}

bool LynxPolicy::ChooseStations(QWidget* owner, std::vector<int>* stations)
{
    CStationSelectDlg dialog(CMainFrame::kStationDialog, Frame().m_Stations, owner);
    if (dialog.DoModal() != IDOK)
        return false;
    *stations = {dialog.m_nStation};
    return true;
}

bool LynxPolicy::CheckLock(int station) { return Frame().CheckParameterLock(station) != FALSE; }

FamilyPolicy::RunState LynxPolicy::ReadRunState(int station)
{
    int running = 0;
    if (!lynx::ReadRunState(station, &running))
        return RunState::Unknown;
    return running ? RunState::Running : RunState::Stopped;
}

bool LynxPolicy::ReadRegister(int station, int reg, int* value)
{
    return station != 0 && ReadDriveRegisterShown(station, reg, value);
}

FamilyPolicy::WriteReply LynxPolicy::SendWrite(int station, int reg, int value)
{
    BYTE request[8];
    CModbusBuilder::BuildWriteRequest(station, reg, value, request);
    BYTE reply[kWriteReplyLength] = {};
    const int result = g_DriveSerial.CommandSend(request, 8, reply, kWriteReplyLength);
    return {result, reply[1], reply[2]};
}

bool LynxPolicy::JudgeWrite(const WriteReply& reply, int)
{
    const int result = reply.result != ERR_NONE ? reply.result : reply.function != 0x06 ? kWrongReply : ERR_NONE;
    if (result != ERR_NONE)
        ShowExchangeFailure(result, IDS_COMM_ERROR);
    return result == ERR_NONE;
}

} // namespace lynx
