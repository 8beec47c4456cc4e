/*
 * Connects the shared parameter pages to the Orca project, main frame and drive link. Values on
 * the pages are judged by PagesRules, from the project's table, while StationRules and
 * OtherDriveRules supply the rules of drives that differ from the tool's settings. The write plans
 * fix the order in which a row's button goes through its steps; station choice, lock, run state,
 * sending and judging the reply are answered here. Storing a value or writing a setting also
 * updates what depends on it, such as the frequencies in the F blocks.
 */
#include "params/orca/orcapolicy.h"
#include "orca/writestationdlg.h"
#include "ladder/setvalues.h"
#include "common/modbus.h"
#include "orca/drivetables.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/programunit.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "orca/valuerules.h"
#include "params/valuetext.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace orca {

OrcaPolicy::OrcaPolicy(const OrcaEditorHost& host)
    : m_host(host)
{
}

// A text that is no value is refused before the station dialog and any frame
// (the lock and run-state reads), as one the exchange refuses is.
const WritePlan OrcaPolicy::kPlan = ::Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations, WriteStep::Lock,
                                           WriteStep::Running, WriteStep::ReadOnly, WriteStep::CrossCheck, WriteStep::Send});
// Has no Value, CrossCheck or Send step: the plan ends at ReadOnly, after the lock and the run
// state.
const WritePlan OrcaPolicy::kReadOnlyPlan =
    ::Plan({WriteStep::Exchange, WriteStep::Stations, WriteStep::Lock, WriteStep::Running, WriteStep::ReadOnly});
// Like the read-only plan but without the run-state step, so a running drive does not matter here.
const WritePlan OrcaPolicy::kMonitorPlan = ::Plan({WriteStep::Exchange, WriteStep::Stations, WriteStep::Lock, WriteStep::ReadOnly});

// The switch has no default, so a compiler can warn when a new message lacks its text; a value
// outside the list gives 0.
unsigned OrcaPolicy::MessageId(Message message) const
{
    switch (message) {
    case Message::NotLinked: return IDS_NOT_CONNECTED;
    case Message::OutOfRange: return IDS_BEYOND_RANGE;
    case Message::WriteDone: return IDS_WRITE_SUCCESS;
    case Message::ReadOnly: return IDS_READ_ONLY;
    case Message::Running: return IDS_INV_RUNNING;
    case Message::WrittenWhole: return IDS_WRITTEN_WHOLE;
    case Message::NoneWrittenWhole: return IDS_NONE_WRITTEN_WHOLE;
    case Message::WriteIncomplete: return IDS_WRITE_INCOMPLETE;
    case Message::HeldBackFromWhole: return IDS_WHOLE_BUT_LEFT_OUT;
    case Message::BroadcastDiffers: return IDS_BROADCAST_DIFFERS;
    case Message::BroadcastConfirm: return IDS_BROADCAST_CONFIRM;
    case Message::HeldBackEverywhere: return IDS_HELD_BACK_EVERYWHERE;
    }
    return 0;
}

QString OrcaPolicy::AboutStation(int station, const QString& text) const { return CDriveLink::AboutStation(station, text); }

QString OrcaPolicy::StationName(int station) const { return CDriveLink::StationName(station); }

ParamTable& OrcaPolicy::Table() const { return Doc().m_Params; }

void OrcaPolicy::SetEntryValue(int group, int entry, const QString& text)
{
    // One value for one register: what the record refuses (HeldRefusal
    // said so first) is stored in neither.
    if (group == kSetValueGroup && !TakeSetValue(Doc(), entry, text))
        return;
    // Must be read before the store: if the entry is 00-31, the store itself changes what
    // FreqResolution returns.
    const int unit = Doc().FreqResolution();
    ParamTablePolicy::SetEntryValue(group, entry, text);
    // Moves the F blocks from the old unit to the new one. After a store that leaves 00-31 alone,
    // both arguments are the same unit.
    MoveFrequencies(&Doc().m_FBlocks, unit, Doc().FreqResolution());
}

// Must test the same group as SetEntryValue, which drops a refused text without a word; an empty
// string means no objection.
QString OrcaPolicy::HeldRefusal(int group, int entry, const QString& text) const
{
    return group == kSetValueGroup ? SetValueRefusal(Doc(), entry, text) : QString();
}

bool OrcaPolicy::IsLinked() const { return Frame().m_bLinked == 1; }

std::optional<int> OrcaPolicy::Key(DriveKey key) const { return PagesRules().Key(key); }

std::vector<int> OrcaPolicy::LinkedStations() const { return Frame().m_Stations; }

// An index outside the column gives 0, which is neither the character '1' nor '2'. Such a row thus
// counts as available and as needing no stop.
int OrcaPolicy::Attribute(int column, int index) const
{
    const std::vector<int>& values = Doc().m_ParamAttr.columns[size_t(column)];
    return index >= 0 && index < int(values.size()) ? values[size_t(index)] : 0;
}

// Picks one attribute column, then looks for '2' in it. With 13-06 at 0, a Family row uses the
// restricted column even in mode 3; with 13-06 at another value it uses the column of mode 3. Mode
// 6 leaves the column at -1, and the row is offered.
bool OrcaPolicy::IsUnavailable(int attribute, Availability rule) const
{
    // 13-06 at 0 restricts the drive to the character-7 column whatever its
    // control mode (not on the pages that follow the mode alone); a mode
    // outside 0..5 names no column and offers every row.
    int column = -1;
    if (rule == Availability::Always)
        return false;
    if (rule == Availability::Family && Frame().m_nParam1306 == 0)
        column = ParamAttributes::kRestricted;
    else if (Frame().m_nControlMode >= 0 && Frame().m_nControlMode <= 5)
        column = ParamAttributes::ModeColumn(Frame().m_nControlMode);
    return column >= 0 && Attribute(column, attribute) == '2';
}

bool OrcaPolicy::IsStopRequired(int attribute) const
{
    // The columns hold characters, so the comparison is with '1' and not with the number 1.
    return Attribute(ParamAttributes::kWriteCondition, attribute) == '1';
}

int OrcaPolicy::ValueDecimals(int reg) const { return PagesRules().ValueDecimals(reg); }

std::optional<int> OrcaPolicy::TextToRegister(int reg, const QString& text) const
{
    return PagesRules().TextToRegister(reg, text);
}

CMainFrame::StationSettings OrcaPolicy::PagesSettings() const { return Frame().PagesSettings(Doc().m_Params); }

// Made afresh at each call, so a change of unit, voltage class or control mode in the project's
// table counts from the next question on.
OrcaValueRules OrcaPolicy::PagesRules() const
{
    const CMainFrame::StationSettings pages = PagesSettings();
    return OrcaValueRules(pages.freqResolution, pages.voltageClass, pages.controlMode);
}

// The caller's list is replaced only after OK; a cancelled dialog leaves it as it was.
bool OrcaPolicy::ChooseStations(QWidget* owner, std::vector<int>* stations)
{
    CWriteStationDlg dialog(Frame().m_Stations, owner);
    if (dialog.DoModal() != IDOK)
        return false;
    *stations = dialog.m_Stations;
    return true;
}

bool OrcaPolicy::CheckLock(int station)
{
    // A failed query ends the write silently; a password is named.
    int locked = 0;
    if (Frame().QueryStationPassword(station, &locked) != 0)
        return false;
    // Only a lock state of exactly 1 stops the write.
    if (locked != 1)
        return true;
    AfxMessageBox(FormatString(IDS_STATION_PASSWORD, station), MB_OK);
    return false;
}

// The cause of an unknown state is shown here, so a caller that gets Unknown need not report it
// again.
FamilyPolicy::RunState OrcaPolicy::ReadRunState(int station)
{
    QString why;
    switch (Frame().ReadRunState(station, &why)) {
    case CDriveLink::kStopped: return RunState::Stopped;
    case CDriveLink::kRunning: return RunState::Running;
    case CDriveLink::kStateUnknown: break;
    }
    AfxMessageBox(AboutStation(station, why), MB_OK);
    return RunState::Unknown;
}

bool OrcaPolicy::ReadRegister(int station, int reg, int* value)
{
    return ReadRegisterShown(Frame().m_pPort.get(), SendPause::Pause, station, reg, value, &CDriveLink::ExchangeFailureText);
}

namespace {
// Whether the row's scale or range follows a drive's frequency unit, or its
// voltage class: only such a row is judged by the drive's own.
bool FollowsUnit(const ParamRow& row)
{
    // Either reason is enough: the register is shown as a frequency, or the row is keyed on the
    // unit although its own format is another.
    return FormatOfRegister(row.reg) == ValueFormat::Frequency || KeyedOn(row, DriveKey::FreqResolution);
}
bool FollowsClass(const ParamRow& row) { return KeyedOn(row, DriveKey::VoltageClass); }
} // namespace

// Gives a station's own rules only where they matter. False means that a needed read failed; true
// with own left untouched means that the tool's rules hold for this drive too.
bool OrcaPolicy::StationRules(int station, const ParamRow& row, std::unique_ptr<ValueRules>* own)
{
    // Both start from the tool's settings, so one that the row does not follow is never read and
    // compares equal below.
    int unit = Frame().m_nFreqResolution;
    int voltageClass = Frame().m_nVoltageClass;
    if (FollowsUnit(row) && !ReadRegister(station, kFreqResolutionRegister, &unit))
        return false;
    if (FollowsClass(row)) {
        int model = 0;
        if (!ReadRegister(station, kModelRegister, &model))
            return false;
        voltageClass = VoltageClassOfModel(model).value_or(voltageClass); // an unknown model: the tool's
    }
    // With the tool at unit 0 and class 2, a drive at unit 1 and class 2 gets its own rules; one
    // at 0 and 2 does not.
    if (unit != Frame().m_nFreqResolution || voltageClass != Frame().m_nVoltageClass)
        *own = std::make_unique<OrcaValueRules>(unit, voltageClass, Frame().m_nControlMode);
    return true;
}

// Builds rules for the drives a linked tool might also meet, without reading any. A row that
// follows both settings, with the link at unit 0 and class 2, gives four pairs; the link's own is
// left out, so three remain. A row that follows neither gives an empty list.
std::vector<std::unique_ptr<ValueRules>> OrcaPolicy::OtherDriveRules(const ParamRow& row) const
{
    if (!IsLinked())
        return {};
    const int linkUnit = Frame().m_nFreqResolution;
    const int linkClass = Frame().m_nVoltageClass;
    // 00-31 of 0 and 1 and the classes 2 and 4 are the ones the rows know.
    std::vector<int> units {linkUnit};
    for (const int unit : {0, 1})
        if (FollowsUnit(row) && unit != linkUnit)
            units.push_back(unit);
    std::vector<int> classes {linkClass};
    for (const int voltageClass : {2, 4})
        if (FollowsClass(row) && voltageClass != linkClass)
            classes.push_back(voltageClass);
    std::vector<std::unique_ptr<ValueRules>> others;
    for (const int unit : units)
        for (const int voltageClass : classes)
            if (unit != linkUnit || voltageClass != linkClass)
                others.push_back(std::make_unique<OrcaValueRules>(unit, voltageClass, Frame().m_nControlMode));
    return others;
}

// Names 00-31 whatever the row; in group 00 the register number is the parameter number, so it can
// be passed as such.
QString OrcaPolicy::ValueSettingCode(const ParamRow&) const { return ParameterCode(0, kFreqResolutionRegister); }

// Chooses among three texts: the row's step for a value that is no frequency, the drive's for a
// frequency at a station above 0, and the project's for the other frequencies.
QString OrcaPolicy::FinerThanStepText(const ParamRow& row, int station, const QString& name, const QString& text,
                                      int decimals) const
{
    if (FormatOfRegister(row.reg) != ValueFormat::Frequency)
        return FormatString(IDS_FINER_THAN_ROW_STEP, name.toUtf8().constData(), StepText(decimals).toUtf8().constData(),
                            text.toUtf8().constData());
    const int unit = decimals == 1 ? 1 : 0; // the 00-31 that counts in these steps
    // The orca:: is needed: inside this class the bare name finds the member and hides the free
    // function.
    if (station > 0)
        return orca::FinerThanStepText(station, unit, name, text);
    return FormatString(IDS_PROJECT_FINER_THAN_STEP, FrequencyStepText(unit).toUtf8().constData(),
                        name.toUtf8().constData(), text.toUtf8().constData());
}

// The frame's m_pPort stays the owner; the result is null while there is no port, and callers must
// not delete it.
CDriveSerial* OrcaPolicy::Port() const { return Frame().m_pPort.get(); }

void OrcaPolicy::FollowReadBack(int station, int reg, int value) { Frame().FollowWrittenSetting(station, reg, value); }

// Sends one register and returns the raw reply, which JudgeWrite turns into success or a failure
// text. Station 0 is a broadcast: if it cannot go out it is reported as a timeout, and if it does,
// the reply stays as constructed.
FamilyPolicy::WriteReply OrcaPolicy::SendWrite(int station, int reg, int value)
{
    WriteReply reply;
    if (station == 0) {
        // A broadcast has no reply: it is confirmed when it went out.
        if (!Frame().Broadcast(reg, value))
            return {ERR_TIMEOUT, 0, 0};
    } else {
        // The request is kept beyond the exchange, since WriteReply::Of looks at it together with
        // the answer.
        BYTE request[8];
        CDriveLink::BuildWriteRequest(station, reg, value, request);
        BYTE answer[8] = {};
        // Without a port nothing is sent, and the result is the same timeout that a silent drive
        // would give.
        const int result = Frame().m_pPort ? Frame().m_pPort->Transact(request, 8, answer, kWriteReplyLength)
                                           : int(ERR_TIMEOUT);
        reply = WriteReply::Of(result, request, answer);
    }
    // A setting the pages' drive took is the tool's from now on (00-31: the
    // unit); a broadcast's, once its read-back found it (FollowReadBack).
    if (reply.result == ERR_NONE && reply.function == 0x06)
        Frame().FollowWrittenSetting(station, reg, value);
    return reply;
}

bool OrcaPolicy::JudgeWrite(const WriteReply& reply, int station, QString* failure)
{
    // 0x06 is the Modbus function that writes a single register, the one SendWrite expects back;
    // on a refusal the text goes into failure.
    return CDriveLink::CheckReply(reply.result, reply.function, reply.code, station, 0x06, failure);
}

} // namespace orca
