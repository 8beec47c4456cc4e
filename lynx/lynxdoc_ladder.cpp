// The document's ladder program transfer with the drive: the program
// password first, then the shared upload and download.
#include "ladder/plcview.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/plcframe.h"
#include "lynx/registerexchange.h"
#include "lynx/strings.h"

namespace lynx {

namespace {
constexpr int kPlcPasswordRegister = 0x170A;
}

const LadderTransferSettings& LynxLadderTransferSettings()
{
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static const LadderTransferSettings settings {
        LynxLadderSettings().inputCount,
        LynxLadderSettings().fBlockLimits,
        false,
        false,
        LadderTransferTextsOf<StringId>(),
    };
    return settings;
}

int CLynxDoc::ReadLadderFromDrive(CMainFrame& frame, int station, LadderProgram& scratch)
{
    // Cleared first because an empty text on failure tells the caller that the user declined the
    // password question.
    m_strXferError.clear();
    int password = 0;
    if (const int result = ReadDriveRegister(station, kPlcPasswordRegister, &password)) {
        m_strXferError = ExchangeFailureText(result, IDS_DATA_ERROR);
        return 0;
    }
    // Stored before the question is asked, and kept even if it is declined. Zero means no
    // password, and the question is skipped.
    frame.m_nPlcPassword = password;
    if (password != 0 && !frame.ConfirmPlcPassword())
        return 0;

    // Blocks the program does not use keep the document's records.
    CopyDriveParts(*this, scratch);
    LadderTransfer transfer(LynxLadderTransferSettings(), &g_DriveSerial, *frame.m_pProgressDlg, station);
    QString error;
    // The upload fills scratch, so a transfer that breaks off leaves the document's program as it
    // was.
    if (!transfer.Upload(scratch, &error)) {
        m_strXferError = error;
        return 0;
    }
    return 1;
}

void CLynxDoc::TakeLadderFromDrive(CMainFrame& frame, const LadderProgram& scratch)
{
    CPlcFrame* plc = frame.GetPlcFrame();
    // The ladder window may not exist, in which case no view is passed. The project is marked
    // modified only when TakeUploadedProgram returns true.
    if (TakeUploadedProgram(scratch, *this, frame.m_bClearNotesOnRead, plc ? plc->GetActiveView() : nullptr))
        SetModifiedFlag(TRUE);
}

int CLynxDoc::UploadLadder(CMainFrame& frame, int station)
{
    LadderProgram scratch;
    if (!ReadLadderFromDrive(frame, station, scratch))
        return 0;
    TakeLadderFromDrive(frame, scratch);
    // Runs after the program has been taken, so that the set values shown are those of the new
    // blocks.
    frame.ShowProgramSetValues();
    return 1;
}

int CLynxDoc::DownloadLadder(CMainFrame& frame, int station)
{
    LadderTransfer transfer(LynxLadderTransferSettings(), &g_DriveSerial, *frame.m_pProgressDlg, station);
    QString error;
    if (!transfer.Download(*this, &error)) {
        m_strXferError = error;
        // Only a failure ends the transfer state here; after a success the flag stays as the
        // caller set it.
        frame.m_bTransferring = 0;
        return 0;
    }
    frame.m_bClearNotesOnRead = 0;
    return 1;
}

} // namespace lynx
