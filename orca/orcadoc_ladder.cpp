// The document's ladder program transfer with the drive.
#include "common/progressdlg.h"
#include "ladder/plcview.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/plcframe.h"
#include "orca/programunit.h"
#include "orca/strings.h"
#include "platform/messagebox.h"

namespace orca {

const LadderTransferSettings& OrcaLadderTransferSettings()
{
    // Built on the first call and kept for the rest of the run, so the reference handed to each
    // transfer stays valid.
    static const LadderTransferSettings settings {
        OrcaLadderSettings().inputCount,
        OrcaLadderSettings().fBlockLimits,
        true,
        true,
        LadderTransferTextsOf<StringId>(),
    };
    return settings;
}

int COrcaDoc::UploadLadder(CMainFrame& frame, int station)
{
    // Everything is read into scratch first. A failed read or a refused frequency move returns
    // before TakeLadderFromDrive, so the document is unchanged.
    LadderProgram scratch;
    int unit = 0;
    // Only the blocks read from the drive count in its unit.
    if (!ReadLadderFromDrive(frame, station, scratch, &unit)
        || !AgreeToFrequencyMove(scratch.m_FBlocks, unit, FreqResolution(), UsedFBlocks(scratch)))
        return 0;
    // unit holds the drive's 00-31 only once the read above has succeeded. For example, 50 Hz
    // counts as 5000 in a drive with 0.01 Hz steps and has to become 500 in a project with 0.1 Hz
    // steps.
    MoveFrequencies(&scratch.m_FBlocks, unit, FreqResolution(), UsedFBlocks(scratch));
    TakeLadderFromDrive(frame, scratch);
    frame.ShowProgramSetValues();
    return 1;
}

int COrcaDoc::ReadLadderFromDrive(CMainFrame& frame, int station, LadderProgram& scratch, int* freqResolution)
{
    // The drive's F blocks count in its own unit.
    if (const int result = frame.ReadOne(station, kFreqResolutionRegister, freqResolution)) {
        AfxMessageBox(CDriveLink::ExchangeFailureText(result), MB_OK);
        // The parameter list takes drive values only while this flag is 1, so after a failed read
        // it stays with the project's own.
        frame.m_bDriveRead = 0;
        return 0;
    }
    // Blocks the program does not use keep the document's records.
    CopyDriveParts(*this, scratch);
    LadderTransfer transfer(OrcaLadderTransferSettings(), frame.m_pPort.get(), *frame.m_pProgressDlg, station);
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
    // The ladder frame may not be open; the program is then taken over with a null view.
    CPlcFrame* plc = frame.GetPlcFrame();
    if (TakeUploadedProgram(scratch, *this, frame.m_bClearNotesOnUpload, plc ? plc->GetActiveView() : nullptr))
        SetModifiedFlag(TRUE);
}

int COrcaDoc::FreqResolution() const { return ProjectFreqResolution(m_Params); }

int COrcaDoc::DownloadLadder(CMainFrame& frame, int station, int freqResolution, bool* lastFrameUnanswered)
{
    // The station gets the digits of its own unit for the frequencies the
    // project's blocks mean.
    const StationProgram converted = ProgramForStation(*this, FreqResolution(), station, freqResolution);
    // A refusal ends the write before a transfer is even set up, so nothing has gone to the
    // station.
    if (!converted.refusal.isEmpty()) {
        m_strError = converted.refusal;
        frame.m_bTransferring = 0;
        return 0;
    }
    LadderProgram sent;
    CopyDriveParts(*this, sent);
    // Only the copy to be sent gets the converted blocks; the document's own stay in the project's
    // unit.
    sent.m_FBlocks = converted.blocks;
    LadderTransfer transfer(OrcaLadderTransferSettings(), frame.m_pPort.get(), *frame.m_pProgressDlg, station);
    transfer.SetFrequencyDecimals(FrequencyDecimalsOf(freqResolution));
    QString error;
    if (!transfer.Download(sent, &error, lastFrameUnanswered)) {
        // Unlike the upload, this shows no message; the caller finds the text in m_strError.
        m_strError = error;
        frame.m_bTransferring = 0;
        return 0;
    }
    // Dropped only after a complete write, so that a later upload no longer clears the symbols and
    // comment rows.
    frame.m_bClearNotesOnUpload = 0;
    return 1;
}

} // namespace orca
