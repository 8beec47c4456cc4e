// The main frame's project commands: New, Open, open by path, Save, Save As
// and Print Title.
#include "ladder/printtitledlg.h"
#include "orca/commandids.h"
#include "orca/drivetables.h"
#include "orca/mainframe.h"
#include "orca/modelselectdlg.h"
#include "orca/orcaapp.h"
#include "orca/orcadoc.h"
#include "orca/parameterview.h"
#include "orca/strings.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
const char* kProjectPattern = "*.ocp";
constexpr int kProgramParameters = 0; // "Inverter parameter" in Model Select
constexpr int kGroupModel = 13;        // 13-00: the model code
constexpr int kDefaultVoltageClass = 2;

QString ProjectFilter() { return FormatString(IDS_PROJECT_FILTER, kProjectPattern, kProjectPattern); }

// The Print Title dialog's fields, in the order of its members.
constexpr PrintTitle::Field kTitleFields[] = {PrintTitle::Title,   PrintTitle::Company, PrintTitle::Author,
                                              PrintTitle::Version, PrintTitle::Date,    PrintTitle::Note1,
                                              PrintTitle::Note2,   PrintTitle::Note3};
// Element i belongs to kTitleFields[i]: both lists must change together, or a text lands in
// another field. The pointers reach into dlg and are good only while it lives.
std::array<QString*, 8> TitleMembers(CPrintTitleDlg& dlg)
{
    return {&dlg.m_strTitle,   &dlg.m_strCompany, &dlg.m_strAuthor, &dlg.m_strVersion,
            &dlg.m_strDate,    &dlg.m_strNote1,   &dlg.m_strNote2,  &dlg.m_strNote3};
}
} // namespace

void CMainFrame::RegisterProjectCommands()
{
    m_commands->On(ID_FILE_NEW, [this] { OnFileNew(); });
    m_commands->On(
        ID_FILE_SAVE, [this] { OnFileSave(); },
        [this](CCmdUI* cmdUI) { cmdUI->Enable(m_Context.m_pCurrentDoc != nullptr); });
    m_commands->On(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    m_commands->On(
        ID_FILE_PRINT_TITLE, [this] { OnFilePrintTitle(); }, [this](CCmdUI* cmdUI) { cmdUI->Enable(m_nShownView == 0); });
    m_commands->On(
        ID_PARAMETER_EXPORT, [] {}, [this](CCmdUI* cmdUI) { cmdUI->Enable(m_nShownView == 1); });
    // Each view command is off while its own view is shown, and both are off at -1: with
    // m_nShownView at 1 this one is enabled and ID_VIEW_INV is not.
    m_commands->On(
        ID_VIEW_PLC, [this] { OnViewPlc(); },
        [this](CCmdUI* cmdUI) { cmdUI->Enable(m_nShownView != 0 && m_nShownView != -1); });
    m_commands->On(
        ID_VIEW_INV, [this] { OnViewInv(); },
        [this](CCmdUI* cmdUI) { cmdUI->Enable(m_nShownView != 1 && m_nShownView != -1); });
}

// The document takes the voltage class as it stands now, so NewProject sets the model before it
// calls this.
std::unique_ptr<COrcaDoc> CMainFrame::MakeDocument() const
{
    return std::make_unique<COrcaDoc>(m_nVoltageClass, m_strAppDir);
}

void CMainFrame::SetCurrentDocument(std::unique_ptr<COrcaDoc> doc)
{
    // The plain pointer is taken before the move empties doc. It also points to the new document
    // by the time the assignment below destroys the old one.
    m_Context.m_pCurrentDoc = doc.get();
    m_document = std::move(doc);
}

// True means the caller may go on. With no document, or an unmodified one, nothing is asked.
bool CMainFrame::OfferSave(UINT question)
{
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    return !doc || !doc->IsModified()
           || OfferToSave(LoadString(question), MB_ICONINFORMATION, [this] { return SaveProject(); });
}

bool CMainFrame::ClearForNewProject()
{
    m_DriveParams.clear();
    if (!OfferSave(IDS_FILE_MODIFIED))
        return false;
    if (m_nViewMode != -1)
        CloseDocument();
    return true;
}

// Used for a new project and again when a link identifies the drive. Linking to a drive of the
// model the project already has leaves the project unmodified; another model rewrites 13-00 and
// marks it modified, provided the model has a code.
void CMainFrame::SetProjectModel(int modelIndex)
{
    // Compared before the next line overwrites the old index.
    const bool changed = modelIndex != m_nModelIndex;
    m_nModelIndex = modelIndex;
    m_strModel = ModelNameFromIndex(modelIndex);
    // A model without a known class counts as class 2.
    m_nVoltageClass = VoltageClassOfModel(modelIndex).value_or(kDefaultVoltageClass);
    if (COrcaDoc* doc = m_Context.m_pCurrentDoc; doc && changed && PutModelCode(*doc))
        doc->SetModifiedFlag(TRUE);
}

bool CMainFrame::PutModelCode(COrcaDoc& doc) const
{
    // 13-00 is the model's code wherever the header names the model: the
    // file agrees with itself and opens to what it was saved as.
    const QString code = ModelCodeText(m_nModelIndex);
    return !code.isEmpty() && doc.SetParamValue(kGroupModel, 0, code);
}

void CMainFrame::NewProject(int modelIndex, int kind)
{
    // An empty path is what makes the first Save ask for a file name.
    m_strProjectPath.clear();
    SetProjectModel(modelIndex);
    std::unique_ptr<COrcaDoc> doc = MakeDocument();
    // SetProjectModel reaches only the current document, which this one is not yet, so its 13-00
    // is set here. The modified flag is left alone.
    PutModelCode(*doc);
    SetCurrentDocument(std::move(doc));
    AttachDocument(m_Context.m_pCurrentDoc, kind);
    BuildWorkspaceTree();
    SelectTreeItem();
    SetPaneText(PaneModel, m_strModel);
    SetPaneText(PaneFileName, QString());
}

void CMainFrame::OnFileNew()
{
    if (!ClearForNewProject())
        return;
    // The former project is given up by now: cancelling the model dialog does not bring it back,
    // so its name and model leave the panes first.
    SetPaneText(PaneFileName, QString());
    SetPaneText(PaneModel, QString());

    CModelSelectDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString model = dlg.m_strModel.trimmed();
    // The dialog hands back a name, not an index, so the row is found by comparing names. A name
    // the table lacks creates no project.
    const auto row = std::find_if(std::begin(ModelTable), std::end(ModelTable),
                                  [&](const ModelEntry& entry) { return ModelNameFromIndex(entry.index) == model; });
    if (row == std::end(ModelTable))
        return;
    NewProject(row->index, dlg.m_nProgram == kProgramParameters ? 1 : 0);
}

void CMainFrame::OnFileOpen()
{
    if (!OfferSave(IDS_FILE_MODIFIED))
        return;
    // Copied after OfferSave, because saving a project that had no file gives it a path there; an
    // earlier copy would put the empty path back.
    const QString current = m_strProjectPath;
    if (!PromptOpenPath())
        return;
    const QString path = m_strProjectPath;
    // The open project and its path stay until the new one has been read.
    m_strProjectPath = current;
    LoadProject(path);
}

// TRUE also when the save question stops the opening, as that is no failure to open. FALSE means
// an empty path or a file that could not be read.
BOOL CMainFrame::OpenProject(const QString& path)
{
    if (m_Context.m_pCurrentDoc) {
        StopLadderActivity();
        if (!OfferSave(IDS_SAVE_FILE))
            return TRUE;
    }
    if (path.isEmpty())
        return FALSE;
    return LoadProject(path);
}

BOOL CMainFrame::LoadProject(const QString& path)
{
    // The file is read into a document of its own, so a failed read leaves the current project,
    // its path and its model as they were.
    std::unique_ptr<COrcaDoc> doc = MakeDocument();
    int modelIndex = m_nModelIndex;
    if (!doc->ReadProjectFile(path, &modelIndex)) {
        AfxMessageBox(doc->m_strError);
        return FALSE;
    }
    // OpenProject has done this already if a document was open, but OnFileOpen comes here without
    // it.
    StopLadderActivity();
    if (m_Context.m_pCurrentDoc)
        CloseDocument();
    m_strProjectPath = path;
    m_nModelIndex = modelIndex;
    // The project's model, never the one of the project before it.
    m_strModel = ModelNameFromIndex(m_nModelIndex);
    SetCurrentDocument(std::move(doc));

    BuildWorkspaceTree();
    m_nViewMode = 1;
    ShowChildFrame(1);
    SelectTreeItem();
    if (m_app)
        m_app->AddToRecentFileList(path);
    const QString model = ModelNameFromIndex(m_nModelIndex);
    if (!model.isEmpty())
        SetPaneText(PaneModel, model);
    // Shown last, when the project is already current and on screen: a file opened with a note
    // still counts as opened.
    if (const QString note = m_Context.m_pCurrentDoc->m_strOpenNote; !note.isEmpty())
        AfxMessageBox(note, MB_OK);
    return TRUE;
}

// FALSE covers a missing document, a failed coil check, a cancelled dialog and a failed write.
// Read relies on it to keep the drive's values from replacing a project that was not saved.
BOOL CMainFrame::SaveProject()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc || !CheckDoubleCoils())
        return FALSE;
    const QString previous = m_strProjectPath;
    if (m_strProjectPath.isEmpty() && !PromptSavePath())
        return FALSE;
    // A project whose first save failed still has no file.
    if (!doc->WriteProjectFile(m_strProjectPath, m_nModelIndex)) {
        // For example, a first save to /work/fan.ocp that fails puts the empty path back, and the
        // next Save asks for a name again.
        m_strProjectPath = previous;
        return FALSE;
    }
    if (m_app)
        m_app->AddToRecentFileList(m_strProjectPath);
    if (m_pPlcFrame || m_pParamFrame) {
        SetChildTitle(GetProjectFileName());
        SetPaneText(PaneFileName, GetProjectFileName());
    }
    // Cleared only after the write succeeded; until then OfferSave must still ask.
    doc->SetModifiedFlag(FALSE);
    return TRUE;
}

void CMainFrame::OnFileSave()
{
    // SaveProject names the file in the pane only when a child frame exists; with neither frame
    // the pane is blanked.
    if (SaveProject() && !m_pPlcFrame && !m_pParamFrame)
        SetPaneText(PaneFileName, QString());
}

void CMainFrame::OnFileSaveAs()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    // Kept before the prompt, which overwrites m_strProjectPath with the chosen name.
    const QString previous = m_strProjectPath;
    if (!doc || !CheckDoubleCoils() || !PromptSavePath())
        return;
    // A failed write leaves the project where its file is; a saved one is
    // no longer modified.
    if (!doc->WriteProjectFile(m_strProjectPath, m_nModelIndex)) {
        m_strProjectPath = previous;
        return;
    }
    if (m_app)
        m_app->AddToRecentFileList(m_strProjectPath);
    SetChildTitle(GetProjectFileName());
    SetPaneText(PaneFileName, GetProjectFileName());
    doc->SetModifiedFlag(FALSE);
}

// Only chooses: the path goes into m_strProjectPath and nothing is opened. Cancelling leaves the
// member untouched.
BOOL CMainFrame::PromptOpenPath()
{
    CFileDialog dialog(TRUE, QString::fromLatin1(kProjectPattern), QString(),
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, ProjectFilter());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strProjectPath = dialog.GetPathName();
    return TRUE;
}

BOOL CMainFrame::PromptSavePath()
{
    // The dialog itself asks before an existing file is chosen, so the callers write without a
    // further question.
    CFileDialog dialog(FALSE, QString::fromLatin1(kProjectPattern), QString(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       ProjectFilter());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strProjectPath = dialog.GetPathName();
    return TRUE;
}

QString CMainFrame::GetProjectFileName() const
{
    // For /work/fan.ocp the last slash is at 5 and the name starts at 6: fan.ocp. A path without a
    // slash, the empty one included, gives an empty name.
    const qsizetype slash = m_strProjectPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : m_strProjectPath.mid(slash + 1);
}

void CMainFrame::OnFilePrintTitle()
{
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return;
    CPrintTitleDlg dlg;
    const auto members = TitleMembers(dlg);
    // The dialog starts from the document's texts; the loop after OK compares against these same
    // texts to find what was edited.
    for (size_t i = 0; i < members.size(); ++i)
        *members[i] = doc->m_PrintTitle.Text(kTitleFields[i]);
    if (dlg.DoModal() != IDOK)
        return;
    // The title is saved with the project: a changed field must not be lost
    // to a later Open or Close without the save question. A field left as
    // shown keeps its bytes.
    for (size_t i = 0; i < members.size(); ++i) {
        if (doc->m_PrintTitle.Text(kTitleFields[i]) == *members[i])
            continue;
        // The project is marked modified only if the document took the text.
        if (doc->m_PrintTitle.SetText(kTitleFields[i], *members[i]))
            doc->SetModifiedFlag();
    }
}

} // namespace orca
