#include "params/orca/orcapolicy.h"
#include "orca/writestationdlg.h"
#include "common/modbus.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace orca {

OrcaPolicy::OrcaPolicy(const OrcaEditorHost& host)
    : m_host(host)
{
}

unsigned OrcaPolicy::MessageId(Message message) const
{
    switch (message) {
    case Message::NotLinked: return IDS_NOT_CONNECTED;
    case Message::OutOfRange: return IDS_BEYOND_RANGE;
    case Message::WriteDone: return IDS_WRITE_SUCCESS;
    case Message::ReadOnly: return IDS_READ_ONLY;
    }
    return 0;
}

int OrcaPolicy::EntryCount(int group) const
{
    const ParamTable& table = Doc().m_Params;
    return group >= 0 && group < int(table.size()) ? int(table[size_t(group)].entries.size()) : 0;
}

QString OrcaPolicy::EntryDescription(int group, int entry) const
{
    return entry >= 0 && entry < EntryCount(group) ? Doc().m_Params[size_t(group)].entries[size_t(entry)].description
                                                   : QString();
}

QString OrcaPolicy::EntryValue(int group, int entry) const
{
    return entry >= 0 && entry < EntryCount(group) ? Doc().m_Params[size_t(group)].entries[size_t(entry)].value
                                                   : QString();
}

void OrcaPolicy::SetEntryValue(int group, int entry, const QString& text)
{
    if (entry >= 0 && entry < EntryCount(group))
        Doc().m_Params[size_t(group)].entries[size_t(entry)].value = text;
}

QString OrcaPolicy::GroupName(int group) const
{
    const ParamTable& table = Doc().m_Params;
    return group >= 0 && group < int(table.size()) ? table[size_t(group)].name : QString();
}

bool OrcaPolicy::IsLinked() const { return Frame().m_bLinked == 1; }

int OrcaPolicy::Value(DriveValue which) const
{
    switch (which) {
    case DriveValue::FreqResolution: return Frame().m_nFreqResolution;
    case DriveValue::VoltageClass: return Frame().m_nVoltageClass;
    case DriveValue::ControlMode: return Frame().m_nControlMode;
    case DriveValue::ModelCode: return Frame().m_nModelIndex;
    case DriveValue::None: break;
    }
    return 0;
}

int OrcaPolicy::Attribute(int column, int index) const
{
    const std::vector<int>& values = Doc().m_ParamAttr.columns[size_t(column)];
    return index >= 0 && index < int(values.size()) ? values[size_t(index)] : 0;
}

bool OrcaPolicy::IsUnavailable(int attribute) const
{
    // 13-06 at 0 restricts the drive to the character-7 column whatever its
    // control mode; a mode outside 0..5 names no column and offers every row.
    int column = -1;
    if (Frame().m_nParam1306 == 0)
        column = ParamAttributes::kRestricted;
    else if (Frame().m_nControlMode >= 0 && Frame().m_nControlMode <= 5)
        column = ParamAttributes::ModeColumn(Frame().m_nControlMode);
    return column >= 0 && Attribute(column, attribute) == '2';
}

bool OrcaPolicy::IsStopRequired(int attribute) const
{
    return Attribute(ParamAttributes::kWriteCondition, attribute) == '1';
}

bool OrcaPolicy::ChooseStations(QWidget* owner, std::vector<int>* stations)
{
    CWriteStationDlg dialog(Frame().m_Stations, owner);
    if (dialog.DoModal() != IDOK)
        return false;
    *stations = dialog.m_Stations;
    return true;
}

bool OrcaPolicy::CheckStations(std::span<const int> stations, bool stopRequired)
{
    int locked = 0;
    for (const int station : stations) {
        if (station == 0)
            continue; // a broadcast has no password to ask
        if (Frame().QueryStationPassword(station, &locked) != 0)
            return false;
        if (locked == 1) {
            AfxMessageBox(FormatString(IDS_STATION_PASSWORD, station), MB_OK);
            return false;
        }
    }
    if (!stopRequired)
        return true;
    // Every drive that will take the value must stand, checked before any is
    // written; a broadcast reaches every linked station.
    std::vector<int> targets;
    for (const int station : stations) {
        if (station == 0)
            targets.insert(targets.end(), Frame().m_Stations.begin(), Frame().m_Stations.end());
        else
            targets.push_back(station);
    }
    for (const int station : targets)
        if (Frame().IsDriveRunning(station))
            return false;
    return true;
}

bool OrcaPolicy::SendWrite(int station, int reg, int value)
{
    if (station == 0)
        return Frame().WriteRegister(0, reg, value); // a broadcast: no reply, a pause
    BYTE request[8];
    CDriveLink::BuildWriteRequest(station, reg, value, request);
    BYTE reply[8] = {};
    const int result = Frame().m_pPort ? Frame().m_pPort->Transact(request, 8, reply, kWriteReplyLength)
                                       : int(ERR_TIMEOUT);
    return Frame().CheckReply(result, reply[1], reply[2], station, 0x06);
}

} // namespace orca
