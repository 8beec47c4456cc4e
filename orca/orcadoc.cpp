/*
 * Holds a project: it loads the parameter tables from the data files and writes and reads project
 * files. The constructor loads both voltage classes and leaves the drive's own class in m_Params,
 * which editing, saving and opening then work on. Opening decodes into a separate ProjectContents
 * and moves it in at the end, so a failed read leaves the project whole. The main frame supplies
 * the model index and shows the texts left in m_strError and m_strOpenNote.
 */
#include "orca/orcadoc.h"

#include "ladder/setvalues.h"
#include "orca/projectfile.h"
#include "orca/strings.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/readfile.h"
#include "platform/stringtable.h"
#include "platform/safesave.h"

#include <QDir>
#include <QFileInfo>

namespace orca {

COrcaDoc::COrcaDoc(int voltageClass, const QString& appDir)
{
    const QDir dir(appDir);
    const QString p200 = dir.filePath(QStringLiteral("PARAM_200.DAT"));
    const QString p400 = dir.filePath(QStringLiteral("PARAM_400.DAT"));
    // The file loaded last is the working set.
    if (voltageClass == 4) {
        LoadParamFile(p200);
        LoadParamFile(p400);
    } else {
        LoadParamFile(p400);
        LoadParamFile(p200);
    }
    LoadModelDat(dir.filePath(QStringLiteral("MODEL.DAT")));
}

COrcaDoc::~COrcaDoc() = default;

BOOL COrcaDoc::OnNewDocument()
{
    SetModifiedFlag(FALSE);
    InitFunctionBlockDefaults();
    ShowSetValues(*this, m_Params);
    return TRUE;
}

void COrcaDoc::LoadParamFile(const QString& path)
{
    // The class digit stands seven characters from the end: "...200.DAT".
    const QChar classDigit = path.size() >= 7 ? path[path.size() - 7] : QChar();
    m_Params.clear();
    m_strParamFile = QFileInfo(path).fileName();
    ParamTable groups;
    ReadParamDataFile(path, &groups);
    // In "PARAM_200.DAT", 13 characters long, index 6 is '2' and selects the 200 table. Any other
    // character, or a path too short to have one, selects the 400 table.
    ParamTable& factory = classDigit == u'2' ? m_Params200 : m_Params400;
    for (const ParamGroup& group : groups) {
        m_Params.push_back(group);
        factory.push_back(group);
    }
}

void COrcaDoc::LoadModelDat(const QString& path)
{
    ReadModelDat(path, &m_ParamAttr);
}

BOOL COrcaDoc::SetParamValue(int group, int entry, const QString& value)
{
    if (group < 0 || group >= int(m_Params.size()))
        return FALSE;
    auto& entries = m_Params[group].entries;
    // All checks come before the assignment, so a refused value changes nothing. The modified flag
    // is not touched here either; setting it is up to the caller.
    if (entry < 0 || entry >= int(entries.size()) || !FitsValueField(value))
        return FALSE;
    entries[entry].value = value;
    return TRUE;
}

BOOL COrcaDoc::WriteProjectFile(const QString& path, int modelIndex)
{
    QByteArray bytes;
    QString reason; // the text the file cannot hold, or why the disk took no file
    // The file is written only if encoding succeeded, so reason comes from whichever step failed.
    const bool saved = EncodeProjectFile(*this, m_Params, m_PrintTitle, modelIndex, &bytes, &reason)
                       && SafeSave(path, bytes, &reason) == SaveResult::Saved;
    if (!saved) {
        AfxMessageBox(WithReason(LoadString(IDS_CANT_SAVE_FILE), reason));
        return FALSE;
    }
    CFileDialog::RememberFolderOf(path);
    return TRUE;
}

BOOL COrcaDoc::ReadProjectFile(const QString& path, int* modelIndex)
{
    // Set before anything can fail, so an unreadable and a damaged file both return with this
    // text.
    m_strError = LoadString(IDS_CANT_OPEN_FILE);
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes))
        return FALSE;

    // Read into a fresh project; only a whole file replaces the open one.
    ProjectContents contents;
    contents.params = m_Params;
    contents.modelIndex = *modelIndex;
    switch (DecodeProjectFile(bytes, &contents)) {
    case ProjectFileError::Damaged: return FALSE;
    case ProjectFileError::BeyondTable:
        m_strError = FormatString(IDS_MORE_VALUES_THAN_DATA_FILE, m_strParamFile.toUtf8().constData());
        return FALSE;
    case ProjectFileError::None: break;
    }
    m_strError.clear();
    // Group 14 and the blocks are one value: an older file whose copies
    // differ opens as the drive holds them once its program is written.
    m_strOpenNote = SetValueChangesText(JoinSetValues(contents.ladder, contents.params));
    // Assigns only the LadderProgram part of the document; the tables, attributes and flags of
    // COrcaDoc are not touched by it.
    static_cast<LadderProgram&>(*this) = std::move(contents.ladder);
    m_Params = std::move(contents.params);
    m_PrintTitle = contents.printTitle;
    *modelIndex = contents.modelIndex;
    // The flag is only ever raised here. When joining changed nothing it keeps its earlier state.
    if (!m_strOpenNote.isEmpty())
        SetModifiedFlag(TRUE);
    CFileDialog::RememberFolderOf(path);
    return TRUE;
}

BOOL COrcaDoc::SaveModified(const std::function<BOOL()>& saveProject)
{
    // An unmodified project returns TRUE at once, without a question and without running
    // saveProject.
    return !IsModified() || OfferToSave(LoadString(IDS_FILE_MODIFIED), MB_ICONINFORMATION, saveProject);
}

} // namespace orca
