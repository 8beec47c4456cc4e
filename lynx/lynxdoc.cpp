/*
 * Holds a Lynx project in memory and moves it to and from a project file. The parameter table
 * starts from PARAM.DAT, is patched for the drive's model and frequency base, and then receives a
 * file's own values. Because the function blocks' set values exist both in the ladder records and
 * in group 14, the two are brought together whenever a document is created, reset or opened.
 * Reading works on local copies and replaces the document at the end; writing encodes everything
 * in memory before touching the disk.
 */
#include "lynx/lynxdoc.h"

#include "ladder/setvalues.h"
#include "lynx/factorypatch.h"
#include "lynx/strings.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"

#include <QDir>

namespace lynx {

namespace {
unsigned ReadErrorText(ProjectFileError error)
{
    switch (error) {
    case ProjectFileError::TooNew: return IDS_VERSION_TOO_NEW;
    case ProjectFileError::Damaged: return IDS_FILE_DAMAGED;
    default: return IDS_CANT_OPEN_FILE;
    }
}
} // namespace

CLynxDoc::CLynxDoc(const QString& appDir, int modelCode, int freqBase)
    : m_strParamFile(QDir(appDir).filePath(QStringLiteral("PARAM.DAT")))
{
    // The order matters: ShowSetValues works on both the table and the block records, so these
    // have to be filled first.
    LoadParamFile(m_strParamFile, modelCode, freqBase);
    InitFunctionBlockDefaults();
    ShowSetValues(*this, m_Params);
}

CLynxDoc::~CLynxDoc() = default;

BOOL CLynxDoc::OnNewDocument()
{
    SetModifiedFlag(FALSE);
    InitFunctionBlockDefaults();
    ShowSetValues(*this, m_Params);
    return TRUE;
}

bool CLynxDoc::LoadParamFile(const QString& path, int modelCode, int freqBase)
{
    m_Params.clear();
    m_bParamFileLoaded = ReadParamDataFile(path, &m_Params);
    // The patch also runs when the read failed, so PatchFactoryValues has to accept the table in
    // that state.
    PatchFactoryValues(m_Params, modelCode, freqBase);
    return m_bParamFileLoaded;
}

BOOL CLynxDoc::ReadProjectFile(const QString& path, int* modelCode, int* freqBase)
{
    // Set in advance for the early return below; later failures replace it with a more exact text.
    m_strError = LoadString(IDS_CANT_OPEN_FILE);
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes))
        return FALSE;

    // Read into a fresh project; only a whole file replaces the open one.
    ProjectContents contents;
    const ProjectFileError error = DecodeProjectFile(bytes, &contents);
    if (error != ProjectFileError::None) {
        m_strError = LoadString(ReadErrorText(error));
        return FALSE;
    }
    // The factory values of the file's drive, then the file's own values.
    ParamTable params;
    // Factory values are read afresh because m_Params may carry edits and the patch of another
    // model. The file's values go on last, since patching after them could overwrite them.
    if (!ReadParamDataFile(m_strParamFile, &params)) {
        m_strError = LoadString(IDS_PARAM_FILE_MISSING);
        return FALSE;
    }
    PatchFactoryValues(params, contents.modelCode, contents.freqBase);
    if (!ApplyProjectValues(contents.values, &params)) {
        m_strError = LoadString(IDS_MORE_VALUES_THAN_PARAM_FILE);
        return FALSE;
    }

    // Group 14 and the blocks are one value: an older file whose copies
    // differ opens as the drive holds them once its program is written.
    m_strOpenNote = SetValueChangesText(JoinSetValues(contents.ladder, params));
    // The cast assigns only the ladder part of the document, leaving the parameters and flags
    // alone. It has to follow JoinSetValues, which works on contents.ladder. No failure return
    // comes after this point.
    static_cast<LadderProgram&>(*this) = std::move(contents.ladder);
    m_FileHeader = contents.header;
    m_PrintTitle = contents.printTitle;
    m_Params = std::move(params);
    m_bParamFileLoaded = true;
    *modelCode = contents.modelCode;
    *freqBase = contents.freqBase;
    // A note means the document now differs from its file, so closing should offer to save it.
    // Without a note the flag is left as it was.
    if (!m_strOpenNote.isEmpty())
        SetModifiedFlag(TRUE);
    CFileDialog::RememberFolderOf(path);
    return TRUE;
}

BOOL CLynxDoc::WriteProjectFile(const QString& path, int modelCode, int freqBase)
{
    QByteArray bytes;
    int badGroup = -1;
    int badEntry = -1;
    if (!EncodeProjectFile(*this, m_PrintTitle, modelCode, freqBase, m_Params, &bytes, &badGroup, &badEntry)) {
        // Without a bad group the general text is shown. Otherwise the entry is named by the first
        // five characters of its description, the length of a code such as 02-16.
        const QString text = badGroup < 0 ? LoadString(IDS_CANT_SAVE_FILE)
                                          : FormatString(IDS_VALUE_NOT_STORABLE, m_Params[size_t(badGroup)]
                                                                                     .entries[size_t(badEntry)]
                                                                                     .description.left(5)
                                                                                     .toUtf8()
                                                                                     .constData());
        AfxMessageBox(text);
        return FALSE;
    }
    QString reason;
    if (SafeSave(path, bytes, &reason) != SaveResult::Saved) {
        AfxMessageBox(WithReason(LoadString(IDS_CANT_SAVE_FILE), reason));
        return FALSE;
    }
    // The header kept from an opened file is reset once the save succeeded. The modified flag is
    // not touched here, so clearing it is up to the caller.
    m_FileHeader = ProjectFileHeader();
    CFileDialog::RememberFolderOf(path);
    return TRUE;
}

BOOL CLynxDoc::SaveModified(const QString& projectName, const std::function<BOOL()>& saveProject)
{
    const QString name = projectName.isEmpty() ? LoadString(IDS_UNTITLED) : projectName;
    // An unmodified project returns TRUE at once, without a question and without running
    // saveProject.
    return !IsModified() || OfferToSave(LoadString(IDS_ASK_TO_SAVE).arg(name), MB_ICONQUESTION, saveProject);
}

} // namespace lynx
