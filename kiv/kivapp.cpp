// The launcher's start-up, its link settings in comfile.ini and its
// commands.
#include "kiv/kivapp.h"

#include "common/aboutdlg.h"
#include "kiv/commandids.h"
#include "kiv/mainframe.h"
#include "platform/command.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/serialports.h"
#include "platform/stringtable.h"

#include <QApplication>

namespace kiv {

namespace {
const char* kBundle = "Kivsrc.rcc";
const char* kComFile = "comfile.ini";
// Also sets how many command ids are routed from ID_FILE_MRU_FILE1 on, so it must agree with the
// menu's ids 57616 to 57619.
constexpr int kRecentFiles = 4;
constexpr int kRecentNameLength = 30;
constexpr qint64 kComFileLimit = 4096; // five short lines

// A whole number of the line, digits only (a leading '-' where negative
// values are allowed); false for anything else.
bool ReadNumber(const QString& line, int* value, bool allowNegative = false)
{
    const QString text = line.trimmed();
    const bool negative = allowNegative && text.startsWith(u'-');
    const QString digits = negative ? text.mid(1) : text;
    // Six digits at most keep toInt from overflowing, and a lone '-' is refused as empty. On any
    // refusal the caller's value stays as it was.
    if (digits.isEmpty() || digits.size() > 6)
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    *value = negative ? -digits.toInt() : digits.toInt();
    return true;
}

// The copy in the program folder wins. The hand-over folder is tried only when that copy cannot be
// opened; one that is too large ends the search.
bool ReadComFileLines(const QString& programFolder, QStringList* lines)
{
    QByteArray bytes;
    switch (ReadRegularFile(programFolder + u'/' + QString::fromLatin1(kComFile), kComFileLimit, &bytes)) {
    case FileRead::Read:
        *lines = QString::fromLocal8Bit(bytes).split(u'\n');
        return true;
    case FileRead::TooLarge:
        return false; // no settings of ours: the defaults stay
    case FileRead::CannotOpen:
        break;
    }
    return ReadHandOverFile(QString::fromLatin1(kComFile), lines);
}
} // namespace

CKivApp::CKivApp(const QString& programFolder)
    : m_strAppDir(programFolder)
{
}

// Defined here, where CMainFrame is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
CKivApp::~CKivApp() = default;

bool CKivApp::InitInstance(const QStringList& arguments)
{
    IgnoreFileSizeSignal();
    if (m_strAppDir.isEmpty())
        m_strAppDir = QCoreApplication::applicationDirPath();
    // Paths are built by adding '/' and a name, so "/opt/kiv//" becomes "/opt/kiv"; the length
    // test keeps a plain "/" from becoming empty.
    while (m_strAppDir.size() > 1 && m_strAppDir.endsWith(u'/'))
        m_strAppDir.chop(1);
    // Without its bundle the launcher ends at once, without a message.
    if (!ResourceBundle::Load(m_strAppDir + u'/' + QString::fromLatin1(kBundle)))
        return false;
    SetMessageBoxCaption(QStringLiteral("Kiv"));

    AppProfile::SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, QStringLiteral("Recent File List"),
                                                          QStringLiteral("File%d"), kRecentFiles, kRecentNameLength);
    m_pRecentFileList->ReadList();

    m_pMainWnd = std::make_unique<CMainFrame>(*this);
    if (!m_pMainWnd->OnCreate())
        return false;
    // A project named on the command line is opened (its tool run) before
    // the window shows.
    if (!arguments.isEmpty())
        OpenDocumentFile(arguments.first());
    ReadComFile();
    m_pMainWnd->show();
    return true;
}

int CKivApp::ExitInstance()
{
    // Null when start-up ended before the list was made, as it does without the bundle.
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    // The window goes while the bundle is still loaded.
    m_pMainWnd.reset();
    ResourceBundle::Unload();
    return 0;
}

// The lines count by position: port, baud rate, data format, station, frequency. A line missing at
// the end reads as an empty string, which the checks refuse, so a short file changes only what it
// holds.
void CKivApp::ReadComFile()
{
    QStringList lines;
    if (!ReadComFileLines(m_strAppDir, &lines))
        return;
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The file is ours, but anyone may have edited it: each value is taken
    // only when it is one the Link dialog could have produced.
    const QString port = lines.value(0).trimmed();
    if (IsSerialDevicePath(port))
        m_strPort = port;
    // Shared by the checks below; each tests it only after its own ReadNumber succeeded, so a
    // number left from an earlier line is not taken.
    int value = 0;
    if (ReadNumber(lines.value(1), &value) && (value == 4800 || value == 9600 || value == 19200 || value == 38400))
        m_nBaud = value;
    const QString bits = lines.value(2).trimmed();
    // Three digits, one per setting: "801" gives 8 data bits, parity 0 and 1 stop bit. They are
    // taken together or not at all, so "891" leaves all three unchanged.
    if (bits.size() == 3 && ReadNumber(bits, &value)) {
        const int dataBits = value / 100, parity = value / 10 % 10, stopBits = value % 10;
        if ((dataBits == 7 || dataBits == 8) && parity <= 2 && (stopBits == 1 || stopBits == 2)) {
            m_nDataBits = dataBits;
            m_nParity = parity;
            m_nStopBits = stopBits;
        }
    }
    if (ReadNumber(lines.value(3), &value) && value >= 1 && value <= 32)
        m_nStation = value;
    // The one line where a minus sign is allowed, for -1, no frequency chosen.
    if (ReadNumber(lines.value(4), &value, true) && value >= -1 && value <= 1)
        m_nFreqIndex = value;
}

void CKivApp::SaveComFile()
{
    // Same order and format as ReadComFile expects; a change here needs the same change there.
    const QStringList lines {m_strPort, QString::number(m_nBaud),
                             QString::asprintf("%d%d%d", m_nDataBits, m_nParity, m_nStopBits),
                             QString::number(m_nStation), QString::number(m_nFreqIndex)};
    const QString path = m_strAppDir + u'/' + QString::fromLatin1(kComFile);
    // The hand-over folder takes the file when the program folder does not. The "::" is needed
    // because the member WriteHandOverFile hides the free function of that name.
    if (SafeSave(path, (lines.join(u'\n') + u'\n').toLocal8Bit()) != SaveResult::Saved)
        ::WriteHandOverFile(QString::fromLatin1(kComFile), lines);
}

// The handlers keep this pointer, so the application must outlive any use of the registry.
void CKivApp::RegisterCommands(CommandRegistry& commands)
{
    commands.On(ID_START_ORCA, [this] { OnStartOrca(); });
    commands.On(ID_START_LYNX, [this] { OnStartLynx(); });
    commands.On(ID_START_WREN, [this] { OnStartWren(); });
    commands.On(ID_LINK, [this] { OnLink(); });
    commands.On(ID_IDENTIFY, [this] { OnIdentify(); });
    commands.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // The range includes its last id, hence the -1: 57616 to 57619 for four files.
    commands.OnRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFiles - 1, [this](UINT id) { OnFileMruFile(id); });
    commands.OnUpdate(ID_FILE_MRU_FILE1, [this](CCmdUI* cmdUI) { OnUpdateFileMruFile(cmdUI); });
    commands.On(ID_APP_ABOUT, [this] { OnAppAbout(); });
    commands.On(ID_APP_EXIT, [this] { m_pMainWnd->close(); });
}

void CKivApp::OnUpdateFileMruFile(CCmdUI* cmdUI) { m_pRecentFileList->UpdateMenu(cmdUI); }

void CKivApp::OnFileMruFile(UINT id)
{
    // The id's offset is the list position: 57618 is entry 2. The bounds check covers ids whose
    // slot holds no file.
    const int index = int(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->Count())
        return;
    // A copy: opening moves the entry to the top.
    const QString path = (*m_pRecentFileList)[index];
    // A failed open returns before it adds the path to the list, so the index still points at the
    // entry to drop.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CKivApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

} // namespace kiv
