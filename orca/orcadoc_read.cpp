// The document's group readers: each reads one group of the drive's
// parameters into the main frame's table of drive values.
#include "common/progressdlg.h"
#include "orca/groupread.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
constexpr int kFreqResolutionParameter = 31; // 00-31
}

int COrcaDoc::ReadGroup(CMainFrame& frame, int group, int station)
{
    CProgressDlg& progress = *frame.m_pProgressDlg;
    if (group == 0) {
        frame.m_DriveParams.clear();
        progress.SetPos(0);
    }
    progress.SetGroupText(QString::asprintf("%02d-XX --", group) + LoadString(IDS_PANE_STATION)
                          + QString::number(station));
    if (!frame.m_pPort || !frame.m_pPort->IsOpen()) {
        frame.m_strError = LoadString(IDS_WRITE_NOT_LINKED);
        return 0;
    }
    // The station's frequencies follow its own 00-31 (group 00 reads it with
    // them, later groups take it from there), not the one the link read from
    // another station.
    int freqResolution = group == 0 ? kOwnFreqResolution : frame.m_nFreqResolution;
    if (group > 0)
        TableValue(frame.m_DriveParams, 0, kFreqResolutionParameter, 0, &freqResolution);
    std::vector<QString> values;
    if (!ReadGroupFromDrive(*frame.m_pPort, station, group, freqResolution, &values, &frame.m_strError,
                            [&progress](int position) { progress.SetPos(position); }))
        return 0;
    ParamGroup read;
    for (QString& value : values)
        read.entries.push_back({QString(), QString(), std::move(value), QString()});
    frame.m_DriveParams.push_back(std::move(read));
    return 1;
}

} // namespace orca
