#pragma once
// The Orca project: parameter tables from the data files, the attribute
// columns, the ladder program with its symbols and comments, the print title.
#include "ladder/ladderprogram.h"
#include "ladder/laddertransfer.h"
#include "ladder/printtitle.h"
#include "orca/paramtable.h"
#include "platform/wintypes.h"

#include <QString>

#include <functional>
#include <vector>

namespace orca {

class CMainFrame;

// The Orca tool's texts and rules of the ladder transfer.
const LadderTransferSettings& OrcaLadderTransferSettings();

class COrcaDoc : public LadderProgram {
public:
    // Loads PARAM_200.DAT, PARAM_400.DAT and MODEL.DAT from appDir; the
    // table of voltageClass (4, else the 200 V class) becomes the working set.
    COrcaDoc(int voltageClass, const QString& appDir);
    ~COrcaDoc();

    // A new project: the document's part of File New. The main frame shows
    // 61458 "New File" in pane 0 and the model in pane 4.
    BOOL OnNewDocument();

    void LoadParamFile(const QString& path);
    void LoadModelDat(const QString& path);

    // Sets the value of entry of group; FALSE (nothing changed) when there is
    // no such entry or the text is longer than a project file holds.
    BOOL SetParamValue(int group, int entry, const QString& value);

    // Writes the project file beside path and renames it over path; on any
    // failure shows 61687 and returns FALSE, leaving the old file and the
    // modified flag as they were.
    BOOL WriteProjectFile(const QString& path, int modelIndex);
    // Reads a project file; FALSE when it cannot be opened or is damaged,
    // and then the document and *modelIndex stay exactly as they were and
    // m_strError holds what the callers show: 61713, or that the file holds
    // more values than the working set's data file. Group 14 opens as the
    // program's blocks hold it; where the file's group 14 differed, the
    // project is modified and m_strOpenNote names the entries changed.
    BOOL ReadProjectFile(const QString& path, int* modelIndex);

    // Asks whether to save a modified project (Yes, No, Cancel); Yes runs
    // saveProject, the main frame's save of the project file. FALSE when the
    // close is to be refused.
    BOOL SaveModified(const std::function<BOOL()>& saveProject);

    // Reading the drive's parameter groups
    // Reads group 00-22 of the station into the frame's table of drive
    // values, group 00 emptying it first, and shows the group on the frame's
    // progress window. 0 at the first failed request, with its text in the
    // frame's m_strError and nothing appended. (The group readers 00 to 22.)
    static int ReadGroup(CMainFrame& frame, int group, int station);

    // The ladder program and the drives: a read from and a write to the
    // station each is given.
    // The unit the program's F block frequencies count in: the project's
    // 00-31 (1: 0.1 Hz, 0: 0.01 Hz).
    int FreqResolution() const;
    // Reads the program of the station into the document, its F blocks
    // moved into the project's unit; 0 after showing why or on the user's
    // Cancel (the document then stays as it was).
    int UploadLadder(CMainFrame& frame, int station);
    // UploadLadder in steps, for a Read that takes the program only once
    // its parameters have arrived too: the drive's 00-31 into
    // *freqResolution and its program into scratch (which starts as a copy
    // of the document's), its F blocks in that unit; then into the
    // document, clearing symbols and comment rows while the frame says so.
    int ReadLadderFromDrive(CMainFrame& frame, int station, LadderProgram& scratch, int* freqResolution);
    void TakeLadderFromDrive(CMainFrame& frame, const LadderProgram& scratch);
    // Writes the program and its used function blocks to the station
    // (station 0: as broadcasts), the F blocks in the unit of the station's
    // 00-31; 0 with the failure text in m_strError, and whether the
    // failure was the last frame's answer lost (LadderTransfer::Download).
    int DownloadLadder(CMainFrame& frame, int station, int freqResolution, bool* lastFrameUnanswered = nullptr);

    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    std::vector<std::vector<int>> m_CopyImage;
    std::vector<std::vector<int>> m_CopyReadImage;
    int m_bXferParams = 0;
    int m_bXferLadder = 0;
    QString m_strError;
    // What opening the file changed, for the frame to say once it is shown.
    QString m_strOpenNote;
    PrintTitle m_PrintTitle;
    ParamAttributes m_ParamAttr;
    ParamTable m_Params;
    ParamTable m_Params200;
    ParamTable m_Params400;
    // The data file of the working set ("PARAM_400.DAT").
    QString m_strParamFile;

private:
    BOOL m_bModified = FALSE;
};

} // namespace orca
