// The main frame's project commands: New, Open, open by path, Save, Save As
// and the close of a project.
#include "ladder/coilcheck.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/modelselectdlg.h"
#include "lynx/modeltable.h"
#include "lynx/projectwindow.h"
#include "lynx/strings.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QMdiArea>

namespace lynx {

namespace {
const char* kProjectPattern = "*.lxp";
constexpr int kMenuNoProject = 128;
constexpr int kMenuProject = 129;
constexpr int kViewLadder = 0;
constexpr int kViewParameters = 1;
constexpr int kProjectKindParameters = 0; // "变频器参数" in the model dialog
constexpr unsigned kLadderTitle = 61605;  // "PLC程序"
constexpr unsigned kParameterTitle = 61599; // "INV参数"

QString Filter(unsigned id) { return FormatString(id, kProjectPattern, kProjectPattern); }
} // namespace

std::unique_ptr<CLynxDoc> CMainFrame::MakeDocument() const
{
    auto doc = std::make_unique<CLynxDoc>(m_strAppDir, m_nModelCode, m_nFreqBase);
    if (!doc->IsParamFileLoaded())
        AfxMessageBox(IDS_PARAM_FILE_MISSING);
    return doc;
}

bool CMainFrame::OfferSave()
{
    const CLynxDoc* doc = m_Context.m_pCurrentDoc;
    return !doc || !doc->IsModified()
           || OfferToSave(LoadString(IDS_FILE_MODIFIED), MB_ICONINFORMATION, [this] { return SaveProject(); });
}

BOOL CMainFrame::AttachDocument(std::unique_ptr<CLynxDoc> doc, int kind)
{
    m_document = std::move(doc);
    m_Context.m_pCurrentDoc = m_document.get();
    m_document->OnNewDocument();
    SetPaneText(PaneFile, LoadString(IDS_PANE_FILE));
    ShowView(kind);
    m_nViewMode = m_nShownView = kind != 0 ? kViewParameters : kViewLadder;
    return TRUE;
}

void CMainFrame::ShowView(int kind)
{
    SetMenuResource(kMenuProject);
    if (!m_pView) {
        m_pView = new ProjectWindow(this, m_Context.m_pCurrentDoc);
        m_mdiArea->addSubWindow(m_pView);
        m_pView->showMaximized();
    }
    const QString name = GetProjectFileName();
    SetViewTitle(!name.isEmpty() ? name : LoadString(kind == kViewLadder ? kLadderTitle : kParameterTitle));
}

void CMainFrame::SetViewTitle(const QString& title)
{
    if (m_pView)
        m_pView->setWindowTitle(title);
    SetPaneText(PaneFile, title);
}

void CMainFrame::CloseProject()
{
    if (m_pView) {
        // It may be the window asking for the close.
        m_pView->hide();
        m_pView->deleteLater();
        m_pView = nullptr;
    }
    m_Context.m_pCurrentDoc = nullptr;
    m_document.reset();
    m_nViewMode = m_nShownView = -1;
    m_strProjectPath.clear();
    SetMenuResource(kMenuNoProject);
}

void CMainFrame::OnFileNew()
{
    if (!OfferSave())
        return;
    if (m_nViewMode != -1)
        CloseProject();

    CModelSelectDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString model = dlg.m_strModel.trimmed();
    const int code = ModelCodeFromName(model);
    if (code < 0)
        return;
    m_nModelCode = code;
    AttachDocument(MakeDocument(), dlg.m_nProjectKind == kProjectKindParameters ? kViewParameters : kViewLadder);
    SetPaneText(PaneModel, model);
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

BOOL CMainFrame::OpenProject(const QString& path)
{
    if (m_Context.m_pCurrentDoc && !OfferSave())
        return TRUE;
    if (path.isEmpty())
        return FALSE;
    return LoadProject(path) && !ModelNameFromCode(m_nModelCode).isEmpty();
}

BOOL CMainFrame::LoadProject(const QString& path)
{
    auto doc = std::make_unique<CLynxDoc>(m_strAppDir, m_nModelCode, m_nFreqBase);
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
    m_Context.m_pCurrentDoc = m_document.get();
    m_nViewMode = m_nShownView = kViewLadder;
    ShowView(kViewLadder);
    if (m_app)
        m_app->AddToRecentFileList(path);
    const QString model = ModelNameFromCode(m_nModelCode);
    if (!model.isEmpty())
        SetPaneText(PaneModel, model);
    return TRUE;
}

BOOL CMainFrame::CheckDoubleCoils()
{
    const CLynxDoc* doc = m_Context.m_pCurrentDoc;
    const QString reused = doc ? FindReusedCoil(*doc) : QString();
    if (reused.isEmpty())
        return TRUE;
    MessageBoxWithCaption(FormatString(IDS_COIL_REUSED, reused.toLatin1().constData()), LoadString(IDS_ERROR_CAPTION),
                          MB_OK | MB_ICONINFORMATION);
    return FALSE;
}

BOOL CMainFrame::PromptSavePath()
{
    CFileDialog dialog(FALSE, QString::fromLatin1(kProjectPattern), QString(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       Filter(IDS_SAVE_FILTER));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strProjectPath = dialog.GetPathName();
    return TRUE;
}

BOOL CMainFrame::SaveProject()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc || !CheckDoubleCoils())
        return FALSE;
    if (m_strProjectPath.isEmpty() && !PromptSavePath())
        return FALSE;
    if (!doc->WriteProjectFile(m_strProjectPath, m_nModelCode, m_nFreqBase))
        return FALSE;
    if (m_app)
        m_app->AddToRecentFileList(m_strProjectPath);
    if (m_pView)
        SetViewTitle(GetProjectFileName());
    doc->SetModifiedFlag(FALSE);
    return TRUE;
}

void CMainFrame::OnFileSave() { SaveProject(); }

void CMainFrame::OnFileSaveAs()
{
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc || !CheckDoubleCoils() || !PromptSavePath())
        return;
    if (doc->WriteProjectFile(m_strProjectPath, m_nModelCode, m_nFreqBase) && m_app)
        m_app->AddToRecentFileList(m_strProjectPath);
    if (m_pView)
        SetViewTitle(GetProjectFileName());
}

QString CMainFrame::GetProjectFileName() const
{
    const qsizetype slash = m_strProjectPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : m_strProjectPath.mid(slash + 1);
}

} // namespace lynx
