#pragma once
// The Lynx project: the parameter table from PARAM.DAT with its factory
// values patched for the drive, the ladder program with its symbols and
// comments, the print title, the transfer choices and error texts.
#include "common/paramtable.h"
#include "ladder/ladderprogram.h"
#include "ladder/laddertransfer.h"
#include "ladder/printtitle.h"
#include "lynx/grouptransfer.h"
#include "lynx/projectfile.h"
#include "platform/wintypes.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace lynx {

class CMainFrame;

// The Lynx tool's side of the shared ladder transfer: six inputs, every
// frame answered, its own texts.
const LadderTransferSettings& LynxLadderTransferSettings();

// Reads the drive's run bit (register 0x2520 bit 0) of the station into
// *running; 0 after showing why it could not, *running untouched.
int ReadRunState(int station, int* running);

class CLynxDoc : public LadderProgram {
public:
    // Loads appDir/PARAM.DAT patched for the model code and frequency base
    // (the main frame's at the time), clears the ladder program to 80 empty
    // lines and writes the default block records.
    CLynxDoc(const QString& appDir, int modelCode, int freqBase);
    ~CLynxDoc();

    // A new project: clears the modified flag and resets the block records.
    // The main frame shows "none.lxp" in pane 0.
    BOOL OnNewDocument();

    // Empties the table, reads the data file and patches it. False when the
    // file cannot be read (the table stays empty).
    bool LoadParamFile(const QString& path, int modelCode, int freqBase);
    bool IsParamFileLoaded() const { return m_bParamFileLoaded; }

    // Reads a project file. Only a whole, sound file changes the document:
    // its ladder program, print title and values replace the open ones, the
    // factory values are patched anew for the file's model and frequency
    // base, and *modelCode and *freqBase receive them. FALSE leaves the
    // document and both numbers as they were, with the reason in m_strError.
    BOOL ReadProjectFile(const QString& path, int* modelCode, int* freqBase);
    // Writes the project beside path and renames it over path. FALSE after
    // showing why; the old file stays as it was.
    BOOL WriteProjectFile(const QString& path, int modelCode, int freqBase);

    // What opening the file changed, for the frame to say once it is shown.
    QString m_strOpenNote;

    // Asks whether to save a modified project (Yes, No, Cancel). Yes runs
    // saveProject, the main frame's save of the project file; FALSE when the
    // close is to be refused.
    BOOL SaveModified(const QString& projectName, const std::function<BOOL()>& saveProject);

    // Parameter transfers (lynxdoc_transfer.cpp) with the drive: reads from
    // and writes to the station given, through the tool's serial port. Each
    // returns 1 on success, 0 with the failure's text in m_strXferError.

    // Reads groups 00 to 15 under the progress window into the current
    // values, or into the values read for Compare while frame.m_bCompare is
    // set. The table changes only once every group arrived. Into the
    // current values, group 14 (the blocks' set values) must fit the
    // records of blocks, the program the project has after the Read; else
    // nothing changes and m_strXferError says why.
    int ReadAllParameters(CMainFrame& frame, int station, const LadderProgram* blocks = nullptr);
    // Reads one group of the station into the current values (bCompare 0)
    // or the compare values. Entries the table lacks are left out.
    int ReadGroup(int group, int station, int bCompare);
    // Writes groups 00 to 14 from the current values under the progress
    // window; groups written before a failure stay written. While the same
    // Write sends the program (m_bXferLadder), group 14 leaves out the set
    // values of the function blocks the program uses: the program's stand.
    // *whole, when given, gets the number of groups written whole (from 00).
    int WriteAllParameters(CMainFrame& frame, int station, int* whole = nullptr);
    // Before a Write sends anything: every value WriteAllParameters would
    // send is a value of its parameter by the frame's rule and model; 0 with
    // the refusal in m_strXferError.
    int CheckParameters(const CMainFrame& frame);
    // Writes one group (00 to 14) to the station: values holds one text per
    // entry, in entry order, as the project holds them (CollectDocValues),
    // each checked by the rule before the first frame. Group 15 writes
    // nothing and succeeds. *echoed gets the frames the drive took.
    int WriteGroup(int group, std::span<const QString> values, int station, const GroupValueRule& check = {},
                   std::vector<RegisterRun>* echoed = nullptr);
    // The current values of groups 00 to 14 as the project holds them.
    std::vector<std::vector<QString>> CollectDocValues() const;
    // Which frames of a group a Write sends (none given: all).
    std::function<bool(const RegisterRun&)> SentRuns(int group) const;

    // Ladder transfers (lynxdoc_ladder.cpp) with the drive: the read and the
    // download, each from or to the station given.

    // Reads the drive's ladder password (register 0x170A) into
    // frame.m_nPlcPassword and, when one is set, asks for it; then the
    // program into scratch, which starts as a copy of this program's drive
    // parts. 0 with the failure's text in m_strXferError, or with no text
    // when the user declined the question.
    int ReadLadderFromDrive(CMainFrame& frame, int station, LadderProgram& scratch);
    // Takes a program read from the drive, clearing symbols and comment
    // rows while frame.m_bClearNotesOnRead is set.
    void TakeLadderFromDrive(CMainFrame& frame, const LadderProgram& scratch);
    // Both of them.
    int UploadLadder(CMainFrame& frame, int station);
    // Writes the program to the drive; success clears
    // frame.m_bClearNotesOnRead.
    int DownloadLadder(CMainFrame& frame, int station);

    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    QString m_strXferError;
    int m_bXferParams = 0;
    int m_bXferLadder = 0;
    ProjectFileHeader m_FileHeader;
    QString m_strError;
    PrintTitle m_PrintTitle;
    ParamTable m_Params;

private:
    QString m_strParamFile;
    bool m_bParamFileLoaded = false;
    BOOL m_bModified = FALSE;
};

} // namespace lynx
