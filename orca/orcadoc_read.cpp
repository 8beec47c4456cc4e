// The document's group readers: each reads one group of the drive's
// parameters into the main frame's table of drive values.
#include "common/progressdlg.h"
#include "orca/groupread.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/stringtable.h"

namespace orca {

int COrcaDoc::ReadGroup(CMainFrame& frame, int group, int station)
{
    CProgressDlg& progress = *frame.m_pProgressDlg;
    if (group == 0) {
        frame.m_DriveParams.clear();
        progress.SetPos(0);
    }
    progress.SetGroupText(QString::asprintf("%02d-XX --", group) + LoadString(IDS_PANE_STATION)
                          + QString::number(frame.m_nRWStation));
    if (!frame.m_pPort || !frame.m_pPort->IsOpen()) {
        frame.m_strError = LoadString(IDS_WRITE_NOT_LINKED);
        return 0;
    }
    std::vector<QString> values;
    if (!ReadGroupFromDrive(*frame.m_pPort, station, group, frame.m_nFreqResolution, &values, &frame.m_strError,
                            [&progress](int position) { progress.SetPos(position); }))
        return 0;
    ParamGroup read;
    for (QString& value : values)
        read.entries.push_back({QString(), QString(), std::move(value), QString()});
    frame.m_DriveParams.push_back(std::move(read));
    return 1;
}

} // namespace orca
