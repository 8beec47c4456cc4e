#include "common/toolapp.h"

#include "common/aboutdlg.h"
#include "common/messagedlg.h"
#include "platform/command.h"
#include "platform/desktop.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace {
const char* kHandOverFile = "curfile.ini";
constexpr int kRecentProjects = 8;
constexpr int kRecentNameLength = 30;
constexpr int kStandardNameLength = 16;
constexpr UINT kStandardMruFirst = 57616; // the framework list's ids are never shown
constexpr UINT kAppAbout = 57664;          // the framework's About command, in every tool

// The help page leaves the bundle as a file that the desktop's browser can
// open, in the user's own cache folder.
QString WriteHelpPage(const QString& name)
{
    QFile page(ResourceBundle::Path(name));
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(name);
    const QByteArray bytes = page.readAll();
    if (page.error() != QFileDevice::NoError || SafeSave(path, bytes) != SaveResult::Saved)
        return QString();
    return path;
}
} // namespace

CToolApp::CToolApp(const Settings& settings, const QString& programFolder)
    : m_strAppDir(programFolder)
    , m_settings(settings)
{
}

CToolApp::~CToolApp() = default;

bool CToolApp::InitApplication()
{
    if (m_strAppDir.isEmpty())
        m_strAppDir = QCoreApplication::applicationDirPath();
    if (!m_strAppDir.endsWith(u'/'))
        m_strAppDir += u'/';
    if (!LoadResourceDll())
        return false;

    AppProfile::SetRegistryKey(m_settings.registryKeyString ? LoadString(m_settings.registryKeyString)
                                                            : m_settings.registryKey);
    m_pRecentFileList = std::make_unique<CRecentFileList>(kStandardMruFirst, QStringLiteral("Recent File List"),
                                                          QStringLiteral("File%d"), m_settings.standardRecentFiles,
                                                          kStandardNameLength);
    m_pRecentFileList->ReadList();
    m_pProjectList = std::make_unique<CRecentFileList>(m_settings.firstProjectCommand, m_settings.projectListSection,
                                                       m_settings.projectListEntry, kRecentProjects,
                                                       kRecentNameLength);
    m_pProjectList->ReadList();
    return true;
}

int CToolApp::ExitInstance()
{
    ResourceBundle::Unload();
    if (m_pProjectList)
        m_pProjectList->WriteList();
    m_pProjectList.reset();
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

BOOL CToolApp::LoadResourceDll() { return ResourceBundle::Load(m_strAppDir + m_settings.bundleName); }

QString CToolApp::CommandLineFile(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return QString();
    QString file = arguments.first();
    if (file.endsWith(QStringLiteral("/dde")))
        file.chop(4);
    return file;
}

bool CToolApp::InitInstance(const QStringList& arguments)
{
    IgnoreFileSizeSignal();
    if (!InitApplication())
        return false;
    QWidget* window = CreateMainWindow();
    if (!window)
        return false;
    window->setAcceptDrops(true);

    // A project that does not open has said so; the tool runs without it.
    const QString file = CommandLineFile(arguments);
    if (!file.isEmpty())
        OpenProject(file);

    // The whole free screen before the maximize, which only a window manager
    // performs: without one, the toolbars and status panes still show whole.
    if (const QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    ProcessHandOverFile();
    return true;
}

void CToolApp::ProcessHandOverFile()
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
        OpenProject(handOver.projectPath);
        break;
    case HandOverConnect:
        ConnectFromHandOver(handOver);
        break;
    case HandOverNone:
        break;
    }
}

void CToolApp::RegisterCommands(CommandRegistry& commands)
{
    const UINT first = m_settings.firstProjectCommand;
    commands.OnRange(first, first + kRecentProjects - 1, [this](UINT id) { OnFileMruProject(id); });
    commands.OnUpdate(first, [this](CCmdUI* cmdUI) { OnUpdateFileMruProject(cmdUI); });
    commands.On(kAppAbout, [this] { OnAppAbout(); });
}

void CToolApp::OnUpdateFileMruProject(CCmdUI* cmdUI) { m_pProjectList->UpdateMenu(cmdUI); }

void CToolApp::OnFileMruProject(UINT id)
{
    const int index = int(id - m_settings.firstProjectCommand);
    if (index < 0 || index >= m_pProjectList->Count())
        return;
    // A copy: opening moves the entry to the top of the list.
    const QString path = (*m_pProjectList)[index];
    if (!OpenProject(path))
        m_pProjectList->Remove(index);
}

void CToolApp::AddToRecentFileList(const QString& path)
{
    m_pProjectList->Add(path);
    m_pRecentFileList->Add(path);
}

void CToolApp::ShowHelp(const QString& anchor)
{
    const QString page = WriteHelpPage(m_settings.helpPage);
    QString message;
    if (page.isEmpty()) {
        message = LoadString(m_settings.helpMissingString);
    } else {
        QUrl url = QUrl::fromLocalFile(page);
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        if (OpenWithDesktop(url))
            return;
        // The page is there: what is missing is a program to show it.
        message = ToolText(IDS_HELP_NO_BROWSER, "No browser could open the help page:\n%1").arg(page);
    }
    if (m_settings.errorTemplate == 0) {
        AfxMessageBox(message);
        return;
    }
    CErrorDlg error(nullptr, m_settings.errorTemplate);
    error.m_strText = message;
    error.DoModal();
}

void CToolApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
