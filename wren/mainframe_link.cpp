// The main frame's drive link: the port, the series check and the
// identification of the linked stations, the launcher's connect, Unlink and
// the run-state check the writes make first.
#include "common/broadcastreadback.h"
#include "common/driveserial.h"
#include "common/modbus.h"
#include "common/registerruns.h"
#include "common/stationlist.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "wren/drivetables.h"
#include "wren/mainframe.h"
#include "wren/strings.h"
#include "wren/valueformat.h"

#include <QStringList>

#include <algorithm>

namespace wren {

namespace {
constexpr int kSeriesRegister = 0x252F;
constexpr int kWrenSeries = 0x01; // high byte of the series word
constexpr int kRunSourceRegister = 0x0002;
constexpr int kModelRegister = 0x0D00;
constexpr int kVersionRegister = 0x0D01;
constexpr int kStatusRegister = 0x2520;
// Registers in one status read; the reply is 5 + 2 x 8 = 21 bytes.
constexpr int kStatusBlock = 8;
constexpr int kRunBit = 0x01; // of the status word

// The register counts thousandths: 1050 becomes "1.050".
QString VersionText(int version) { return QString::asprintf("%.3f", version * 0.001); }
} // namespace

CDriveSerial& CMainFrame::CreatePort()
{
    if (!m_pPort)
        m_pPort = std::make_unique<CDriveSerial>();
    return *m_pPort;
}

BOOL CMainFrame::OpenPort(const QString& port, int baud, int dataBits, int parity, int stopBits)
{
    CDriveSerial& serial = CreatePort();
    if (serial.InitComm(port, baud, dataBits, parity, double(stopBits), 2048, 2048))
        return TRUE;
    // The failure text comes from the port object, so it must be fetched before DeletePort
    // destroys that object and leaves the reference dangling.
    AfxMessageBox(serial.OpenFailureText(LoadString(IDS_CANT_OPEN_PORT)), MB_OK);
    DeletePort();
    return FALSE;
}

void CMainFrame::ClosePort()
{
    if (m_pPort)
        m_pPort->Close();
}

// Harmless when there is no port. Afterwards ReadRegisters answers ERR_DATA until CreatePort makes
// a new one.
void CMainFrame::DeletePort()
{
    ClosePort();
    m_pPort.reset();
}

// In a Modbus read reply the data starts at byte 3, after station, function and byte count, with
// the high byte first. Callers therefore join a register as reply[3] * 256 + reply[4]: bytes 1 and
// 44 make 300.
int CMainFrame::ReadRegisters(int station, int reg, int count, BYTE* reply)
{
    if (station == 0 || !m_pPort)
        return ERR_DATA;
    BYTE request[8];
    BuildModbusRequest(station, 0x03, reg, count, request);
    const int result = m_pPort->Transact(request, 8, reply, ReadReplyLength(count));
    // The reply is examined only after a clean transfer; other results pass through unchanged, so
    // SendResultText can still tell a CRC error from a time-out.
    return result == ERR_NONE && !IsReadReply(request, reply) ? kWrongReply : result;
}

QString CMainFrame::SendResultText(int result)
{
    switch (result) {
    case ERR_CRC: return LoadString(IDS_CRC_ERROR);
    case ERR_TIMEOUT: return LoadString(IDS_TIMEOUT);
    default: return LoadString(IDS_COMM_ERROR);
    }
}

// The wren:: is needed: the bare name would find this member again and recurse without end.
QString CMainFrame::ModelNameFromCode(int code) { return wren::ModelNameFromCode(code); }

BOOL CMainFrame::CheckSeries()
{
    for (const int station : m_Stations) {
        BYTE reply[ReadReplyLength(1)] = {};
        if (ReadRegisters(station, kSeriesRegister, 1, reply) != ERR_NONE) {
            AfxMessageBox(IDS_COMM_ERROR, MB_OK);
            ClosePort();
            return FALSE;
        }
        // Only the high byte is compared, so 0x0105 passes without a question. The question comes
        // once for each station of another series, and a Yes goes on to the next station.
        if (reply[3] != kWrenSeries && AfxMessageBox(IDS_SERIES_MISMATCH, MB_YESNO | MB_ICONINFORMATION) != IDYES) {
            ClosePort();
            return FALSE;
        }
    }
    return TRUE;
}

// Goes on after a silent station so that the message can name all of them: with 1, 3 and 5 linked
// and 3 silent it names 3. A model and version are stored only as a pair, so on TRUE both lists
// match m_Stations index by index. A failed run source read is no failure here; m_nRunSource then
// keeps its earlier value.
BOOL CMainFrame::IdentifyStations()
{
    m_StationModels.clear();
    m_StationVersions.clear();
    QStringList failed;
    for (const int station : m_Stations) {
        BYTE reply[ReadReplyLength(1)] = {};
        // The pages go by the first station's run source, when it could be read.
        if (ReadRegisters(station, kRunSourceRegister, 1, reply) == ERR_NONE && station == PagesStation())
            m_nRunSource = reply[3] * 256 + reply[4];
        BYTE model[ReadReplyLength(1)] = {};
        BYTE version[ReadReplyLength(1)] = {};
        const bool modelRead = ReadRegisters(station, kModelRegister, 1, model) == ERR_NONE;
        const bool versionRead = ReadRegisters(station, kVersionRegister, 1, version) == ERR_NONE;
        if (modelRead && versionRead) {
            m_StationModels.push_back(model[3] * 256 + model[4]);
            m_StationVersions.push_back(version[3] * 256 + version[4]);
        } else {
            failed << QString::number(station);
        }
    }
    // An empty station list counts as a failure, which guarantees the first entry that ShowLinked
    // and ConnectFromHandover take.
    if (failed.isEmpty() && !m_Stations.empty())
        return TRUE;
    AfxMessageBox(LoadString(IDS_CONNECT_FAILURE) + failed.join(u',') + u'!', MB_OK);
    DeletePort();
    return FALSE;
}

BOOL CMainFrame::LinkStations()
{
    if (!CheckSeries() || !IdentifyStations())
        return FALSE;
    ShowLinked();
    return TRUE;
}

void CMainFrame::ShowLinked()
{
    m_bLinked = 1;
    m_strStations = FormatStationList(m_Stations);
    // Only the first station's version is shown, even when several are linked.
    SetPaneText(PaneVersion, VersionText(m_StationVersions.front()));
    SetPaneText(PaneStation, m_strStations);
    SetPaneText(PaneLink, LoadString(IDS_ONLINE));
}

void CMainFrame::Unlink()
{
    if (m_pPort) {
        DeletePort();
        m_bLinked = 0;
    }
    SetPaneText(PaneVersion, QString());
    SetPaneText(PaneStation, QString());
    SetPaneText(PaneLink, LoadString(IDS_UNLINK));
}

// Links exactly one station, with the settings stored by ReadHandoverFile. The calls below report
// their own failures, and the model name is left as it was when one fails.
void CMainFrame::ConnectFromHandover()
{
    CreatePort();
    m_Stations = {m_nStation};
    m_StationModels.clear();
    m_StationVersions.clear();
    if (!OpenPort(m_strPort, m_nBaud, m_nDataBits, m_nParity, m_nStopBits) || !LinkStations())
        return;
    m_strModel = ModelNameFromCode(m_StationModels.front());
    SetPaneText(PaneModel, m_strModel);
}

// Only the first register of the block is used here; the run bit sits in its low byte, so a status
// word of 0x0003 gives 1. *why is written only when 2 is returned.
int CMainFrame::ReadRunState(int station, QString* why)
{
    BYTE reply[ReadReplyLength(kStatusBlock)] = {};
    const int result = ReadRegisters(station, kStatusRegister, kStatusBlock, reply);
    if (result == ERR_NONE) {
        // A write's judgement goes by the run bit.
        NoteJudged(m_pPort.get(), station, kStatusRegister, reply[3] * 256 + reply[4], kRunBit);
        return reply[4] & kRunBit;
    }
    *why = SendResultText(result);
    return 2;
}

QString CMainFrame::AboutStation(int station, const QString& text)
{
    return FormatString(IDS_WRITE_STATION, station) + u' ' + text;
}

QString CMainFrame::JudgedSettingName(int reg)
{
    // The status register is not a parameter with a group and number, so it gets a text of its
    // own.
    return reg == kStatusRegister ? LoadString(IDS_JUDGED_RUN_STATE) : RegisterParameterCode(reg);
}

JudgedAgainTexts CMainFrame::JudgedTexts()
{
    return {IDS_JUDGED_CHANGED, IDS_JUDGED_KEPT_CHANGING, &StationName, &JudgedSettingName,
            [](int station, int result) { return AboutStation(station, SendResultText(result)); }};
}

QString CMainFrame::StationName(int station)
{
    return station == 0 ? LoadString(IDS_ALL_INVERTER) : FormatString(IDS_WRITE_STATION, station);
}

// With stations 1, 3 and 5 and only 3 short, the refusal names 3; with all three short, or none,
// the lengths agree and the result is empty.
QString CMainFrame::MixedGroup07Refusal() const
{
    std::vector<int> shortOnes;
    for (const int drive : m_Stations)
        if (!HasLongGroup07(drive))
            shortOnes.push_back(drive);
    if (shortOnes.empty() || shortOnes.size() == m_Stations.size())
        return QString();
    // The temporary byte arrays live until the end of this statement, so the pointers are valid
    // only during the call.
    return FormatString(IDS_BROADCAST_SHORT_GROUP07, FormatStationList(shortOnes).toUtf8().constData(),
                        VersionText(kLongGroup07Version).toUtf8().constData());
}

// Without known versions the long form is assumed. A station outside the link list is judged by
// the first station's version: with 1, 3 and 5 linked, station 5 uses index 2 and station 9 index
// 0. The index is capped in case fewer versions than stations are held.
bool CMainFrame::HasLongGroup07(int station) const
{
    if (m_StationVersions.empty())
        return true;
    if (station == 0)
        return std::all_of(m_StationVersions.begin(), m_StationVersions.end(),
                           [](int version) { return version >= kLongGroup07Version; });
    const auto it = std::find(m_Stations.begin(), m_Stations.end(), station);
    const size_t index = it == m_Stations.end() ? 0 : size_t(it - m_Stations.begin());
    return m_StationVersions[std::min(index, m_StationVersions.size() - 1)] >= kLongGroup07Version;
}

} // namespace wren
