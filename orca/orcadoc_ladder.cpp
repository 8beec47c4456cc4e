// The document's ladder program transfer with the drive.
#include "common/progressdlg.h"
#include "ladder/plcview.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/plcframe.h"
#include "orca/strings.h"
#include "platform/messagebox.h"

namespace orca {

const LadderTransferSettings& OrcaLadderTransferSettings()
{
    static const LadderTransferSettings settings {
        OrcaLadderSettings().inputCount,
        OrcaLadderSettings().fBlockLimits,
        true,
        true,
        LadderTransferTextsOf<StringId>(),
    };
    return settings;
}

int COrcaDoc::UploadLadder(CMainFrame& frame)
{
    LadderProgram scratch;
    if (!ReadLadderFromDrive(frame, scratch))
        return 0;
    TakeLadderFromDrive(frame, scratch);
    return 1;
}

int COrcaDoc::ReadLadderFromDrive(CMainFrame& frame, LadderProgram& scratch)
{
    // Blocks the program does not use keep the document's records.
    CopyDriveParts(*this, scratch);
    LadderTransfer transfer(OrcaLadderTransferSettings(), frame.m_pPort.get(), *frame.m_pProgressDlg, frame.m_nStation);
    QString error;
    if (!transfer.Upload(scratch, &error)) {
        AfxMessageBox(error, MB_OK);
        frame.m_bDriveRead = 0;
        return 0;
    }
    return 1;
}

void COrcaDoc::TakeLadderFromDrive(CMainFrame& frame, const LadderProgram& scratch)
{
    CPlcFrame* plc = frame.GetPlcFrame();
    if (TakeUploadedProgram(scratch, *this, frame.m_bClearNotesOnUpload, plc ? plc->GetActiveView() : nullptr))
        SetModifiedFlag(TRUE);
}

int COrcaDoc::DownloadLadder(CMainFrame& frame, int station)
{
    LadderTransfer transfer(OrcaLadderTransferSettings(), frame.m_pPort.get(), *frame.m_pProgressDlg, station);
    transfer.SetFrequencyDecimals(frame.LadderFrequencyDecimals());
    QString error;
    if (!transfer.Download(*this, &error)) {
        m_strError = error;
        frame.m_bTransferring = 0;
        return 0;
    }
    frame.m_bClearNotesOnUpload = 0;
    return 1;
}

} // namespace orca
