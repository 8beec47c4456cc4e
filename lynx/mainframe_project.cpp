// The main frame's project commands: New, Open, open by path, Save and
// Save As.
#include "ladder/coilcheck.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/modelselectdlg.h"
#include "lynx/modeltable.h"
#include "lynx/strings.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace lynx {

namespace {
const char* kProjectPattern = "*.lxp";
constexpr int kProjectKindParameters = 0; // "变频器参数" in the model dialog

QString Filter(unsigned id) { return FormatString(id, kProjectPattern, kProjectPattern); }
} // namespace

// Never null: a missing parameter file is only reported, and the document is returned all the
// same.
std::unique_ptr<CLynxDoc> CMainFrame::MakeDocument() const
{
    auto doc = std::make_unique<CLynxDoc>(m_strAppDir, m_nModelCode, m_nFreqBase);
    if (!doc->IsParamFileLoaded())
        AfxMessageBox(IDS_PARAM_FILE_MISSING);
    return doc;
}

// True lets the caller go on and replace the project. An absent or unmodified document passes
// without a question; otherwise the result is that of OfferToSave, with SaveProject as its way to
// save.
bool CMainFrame::OfferSave()
{
    const CLynxDoc* doc = m_Context.m_pCurrentDoc;
    return !doc || !doc->IsModified()
           || OfferToSave(LoadString(IDS_FILE_MODIFIED), MB_ICONINFORMATION, [this] { return SaveProject(); });
}

void CMainFrame::OnFileNew()
{
    if (!OfferSave())
        return;
    // A view mode of -1 means no project is open. The old project closes before the model dialog
    // shows, so the returns below leave none open.
    if (m_nViewMode != -1)
        CloseProject();

    CModelSelectDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString model = dlg.m_strModel.trimmed();
    const int code = ModelCodeFromName(model);
    if (code < 0)
        return;
    // Set before NewProject, which builds the document and the model pane from this member.
    m_nModelCode = code;
    NewProject(dlg.m_nProjectKind == kProjectKindParameters ? ViewParameters : ViewLadder);
}

void CMainFrame::NewProject(int kind)
{
    AttachDocument(MakeDocument(), kind);
    BuildWorkspaceTree();
    SelectCurrentTreeItem();
    SetPaneText(PaneModel, ModelNameFromCode(m_nModelCode));
}

void CMainFrame::OnFileOpen()
{
    // A save that fails keeps the modified project open.
    if (!OfferSave())
        return;
    CFileDialog dialog(TRUE, QString::fromLatin1(kProjectPattern), QString(),
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, Filter(IDS_OPEN_FILTER));
    if (dialog.DoModal() != IDOK)
        return;
    LoadProject(dialog.GetPathName());
}

// TRUE with the save declined means the request is dealt with and the open project stays. FALSE
// covers an empty path, a failed load and a model code without a name; in that last case the
// project is loaded nonetheless.
BOOL CMainFrame::OpenProject(const QString& path)
{
    if (m_Context.m_pCurrentDoc) {
        StopLadderActivity();
        if (!OfferSave())
            return TRUE;
    }
    if (path.isEmpty())
        return FALSE;
    return LoadProject(path) && !ModelNameFromCode(m_nModelCode).isEmpty();
}

BOOL CMainFrame::LoadProject(const QString& path)
{
    // Read into a document of its own: a file that cannot be read leaves
    // the open project, its path and its model as they were, so that a
    // later Save writes the project to its own file.
    auto doc = std::make_unique<CLynxDoc>(m_strAppDir, m_nModelCode, m_nFreqBase);
    // The read fills these locals, which start from the current values; the members take them over
    // only once the whole read has succeeded.
    int modelCode = m_nModelCode;
    int freqBase = m_nFreqBase;
    if (!doc->ReadProjectFile(path, &modelCode, &freqBase)) {
        AfxMessageBox(doc->m_strError);
        return FALSE;
    }
    if (m_nViewMode != -1)
        CloseProject();
    m_strProjectPath = path;
    m_nModelCode = modelCode;
    m_nFreqBase = freqBase;
    m_document = std::move(doc);
    // The context holds a plain pointer into m_document, so it must be set anew whenever the
    // document is replaced, and before the tree and the view are built.
    m_Context.m_pCurrentDoc = m_document.get();
    BuildWorkspaceTree();
    m_nViewMode = ViewLadder;
    SwitchView(ViewLadder);
    SelectCurrentTreeItem();
    if (m_app)
        m_app->AddToRecentFileList(path);
    const QString model = ModelNameFromCode(m_nModelCode);
    if (!model.isEmpty())
        SetPaneText(PaneModel, model);
    if (const QString note = m_document->m_strOpenNote; !note.isEmpty())
        AfxMessageBox(note, MB_OK);
    return TRUE;
}

// Both save commands pass through here, so a project with a reused coil is reported and not
// written. No document counts as no reuse.
BOOL CMainFrame::CheckDoubleCoils()
{
    const CLynxDoc* doc = m_Context.m_pCurrentDoc;
    const QString reused = doc ? FindReusedCoil(*doc) : QString();
    if (reused.isEmpty())
        return TRUE;
    // The Latin-1 bytes are a temporary that lives to the end of this statement, long enough for
    // the formatting.
    MessageBoxWithCaption(FormatString(IDS_COIL_REUSED, reused.toLatin1().constData()), LoadString(IDS_ERROR_CAPTION),
                          MB_OK | MB_ICONINFORMATION);
    return FALSE;
}

// Replaces the project path before anything is written, so callers keep the previous path and put
// it back when the write fails. A cancelled dialog leaves it untouched.
BOOL CMainFrame::PromptSavePath()
{
    CFileDialog dialog(FALSE, QString::fromLatin1(kProjectPattern), QString(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       Filter(IDS_SAVE_FILTER));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strProjectPath = dialog.GetPathName();
    return TRUE;
}

// FALSE without a document, on a reused coil, a cancelled path dialog or a failed write; the
// project then still counts as modified. The path is asked for only while the project has none.
BOOL CMainFrame::SaveProject()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc || !CheckDoubleCoils())
        return FALSE;
    const QString previous = m_strProjectPath;
    if (m_strProjectPath.isEmpty() && !PromptSavePath())
        return FALSE;
    // A project whose first save failed still has no file.
    if (!doc->WriteProjectFile(m_strProjectPath, m_nModelCode, m_nFreqBase)) {
        m_strProjectPath = previous;
        return FALSE;
    }
    if (m_app)
        m_app->AddToRecentFileList(m_strProjectPath);
    SetViewTitle(GetProjectFileName());
    // Cleared only after a successful write, as OfferSave goes by this flag to decide whether to
    // ask.
    doc->SetModifiedFlag(FALSE);
    return TRUE;
}

void CMainFrame::OnFileSave() { SaveProject(); }

void CMainFrame::OnFileSaveAs()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    const QString previous = m_strProjectPath;
    // The order matters: the coil check runs before the prompt, so a refused project keeps its
    // path and the user is not asked for a name in vain.
    if (!doc || !CheckDoubleCoils() || !PromptSavePath())
        return;
    // A failed write leaves the project where its file is; a saved one is
    // no longer modified.
    if (!doc->WriteProjectFile(m_strProjectPath, m_nModelCode, m_nFreqBase)) {
        m_strProjectPath = previous;
        return;
    }
    if (m_app)
        m_app->AddToRecentFileList(m_strProjectPath);
    SetViewTitle(GetProjectFileName());
    doc->SetModifiedFlag(FALSE);
}

// The part after the last slash: for /home/a/pump.lxp the slash is at 7 and the text from 8 on is
// pump.lxp. A path without a slash, such as the empty one of an unsaved project, gives an empty
// name.
QString CMainFrame::GetProjectFileName() const
{
    const qsizetype slash = m_strProjectPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : m_strProjectPath.mid(slash + 1);
}

} // namespace lynx
