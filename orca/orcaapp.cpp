#include "orca/orcaapp.h"
#include "common/aboutdlg.h"
#include "common/handover.h"
#include "common/messagedlg.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/command.h"
#include "platform/desktop.h"
#include "platform/profile.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orca {

namespace {
constexpr int kMainFrameResource = 128;
const char* kRegistryKey = "Local AppWizard-Generated Applications";
const char* kBundleName = "Orca_Res.rcc";
const char* kHelpPage = "OrcaHelp.html";
const char* kHandOverFile = "curfile.ini";
constexpr int kRecentProjects = 8;
constexpr int kRecentNameLength = 30;
constexpr int kStandardRecentFiles = 4;
constexpr int kStandardNameLength = 16;
constexpr unsigned kStandardMruFirst = 57616; // the framework list's ids are never shown

// The help page leaves the bundle as a file that the desktop's browser can
// open, in the user's own cache folder.
QString WriteHelpPage()
{
    QFile page(ResourceBundle::Path(QString::fromLatin1(kHelpPage)));
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(QString::fromLatin1(kHelpPage));
    const QByteArray bytes = page.readAll();
    if (page.error() != QFileDevice::NoError || SafeSave(path, bytes) != SaveResult::Saved)
        return QString();
    return path;
}
} // namespace

COrcaApp::COrcaApp(const QString& programFolder)
    : m_strAppDir(programFolder)
{
}

COrcaApp::~COrcaApp() = default;

bool COrcaApp::InitInstance(const QStringList& arguments)
{
    AppProfile::SetRegistryKey(QString::fromLatin1(kRegistryKey));
    m_pRecentFileList = std::make_unique<CRecentFileList>(kStandardMruFirst, QStringLiteral("Recent File List"),
                                                          QStringLiteral("File%d"), kStandardRecentFiles,
                                                          kStandardNameLength);
    m_pRecentFileList->ReadList();

    m_pProjectList = std::make_unique<CRecentFileList>(ID_FILE_MRU_PROJECT1, QStringLiteral("Orca File List"),
                                                       QStringLiteral("OrcaFile%d"), kRecentProjects,
                                                       kRecentNameLength);
    m_pProjectList->ReadList();

    if (m_strAppDir.isEmpty())
        m_strAppDir = QCoreApplication::applicationDirPath();
    if (!m_strAppDir.endsWith(u'/'))
        m_strAppDir += u'/';
    if (!LoadResourceDll())
        return false;

    m_pMainWnd = std::make_unique<CMainFrame>(this);
    if (!m_pMainWnd->LoadFrame(kMainFrameResource))
        return false;
    m_pMainWnd->m_strAppDir = m_strAppDir;
    m_pMainWnd->setAcceptDrops(true);

    // A project that does not open has said so; the tool runs without it.
    const QString file = CommandLineFile(arguments);
    if (!file.isEmpty())
        OpenDocumentFile(file);

    m_pMainWnd->showMaximized();
    ProcessHandOverFile();
    return true;
}

void COrcaApp::ProcessHandOverFile()
{
    QStringList lines;
    // A link, a folder or another user's file is no hand-over: left alone.
    if (!ReadHandOverFile(QString::fromLatin1(kHandOverFile), &lines))
        return;
    // Gone before it is acted on, so that it is acted on once only.
    RemoveHandOverFile(QString::fromLatin1(kHandOverFile));
    HandOverFile handOver;
    if (!ParseHandOverFile(lines, &handOver))
        return;
    switch (handOver.mode) {
    case HandOverOpenProject:
        OpenDocumentFile(handOver.projectPath);
        break;
    case HandOverConnect:
        m_pMainWnd->ReadHandoverFile(handOver);
        m_pMainWnd->NewProjectForHandover();
        m_pMainWnd->ConnectFromHandover();
        break;
    case HandOverNone:
        break;
    }
}

int COrcaApp::ExitInstance()
{
    ResourceBundle::Unload();
    if (m_pProjectList)
        m_pProjectList->WriteList();
    m_pProjectList.reset();
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

BOOL COrcaApp::LoadResourceDll() { return ResourceBundle::Load(m_strAppDir + QString::fromLatin1(kBundleName)); }

QString COrcaApp::CommandLineFile(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return QString();
    QString file = arguments.first();
    if (file.endsWith(QStringLiteral("/dde")))
        file.chop(4);
    return file;
}

void COrcaApp::RegisterCommands(CommandRegistry& commands)
{
    commands.OnRange(
        ID_FILE_MRU_PROJECT1, ID_FILE_MRU_PROJECT8, [this](UINT id) { OnFileMruProject(id); });
    commands.OnUpdate(ID_FILE_MRU_PROJECT1, [this](CCmdUI* cmdUI) { OnUpdateFileMruProject(cmdUI); });
    commands.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.On(ID_HELP_HOWTO, [this] { OnHelpHowTo(); });
    commands.On(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

void COrcaApp::OnUpdateFileMruProject(CCmdUI* cmdUI) { m_pProjectList->UpdateMenu(cmdUI); }

void COrcaApp::OnFileMruProject(UINT id)
{
    const int index = int(id - ID_FILE_MRU_PROJECT1);
    if (index < 0 || index >= m_pProjectList->Count())
        return;
    if (!m_pMainWnd->OpenProject((*m_pProjectList)[index]))
        m_pProjectList->Remove(index);
}

void COrcaApp::AddToRecentFileList(const QString& path)
{
    m_pProjectList->Add(path);
    m_pRecentFileList->Add(path);
}

void COrcaApp::OnHelpHowTo()
{
    const QString page = WriteHelpPage();
    if (!page.isEmpty() && OpenWithDesktop(QUrl::fromLocalFile(page)))
        return;
    CErrorDlg error;
    error.m_strText = LoadString(IDS_HELP_MISSING);
    error.DoModal();
}

void COrcaApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void COrcaApp::OnFileOpen() { m_pMainWnd->OnFileOpen(); }

COrcaDoc* COrcaApp::OpenDocumentFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    m_pMainWnd->OpenProject(path);
    return m_pMainWnd->m_Context.m_pCurrentDoc;
}

} // namespace orca
