#pragma once
// The launcher's application: its link settings and comfile.ini, the start
// of a tool with the hand-over file, projects opened by their extension, and
// the identification of the linked drive's series.
#include "common/driveserial.h"
#include "common/handover.h"
#include "platform/recentfilelist.h"

#include <QString>
#include <QStringList>
#include <memory>

class CommandRegistry;

namespace kiv {

class CMainFrame;

// The series word of holding register 0x252F.
enum EDriveSeries { SeriesWren = 0x0100, SeriesLynx = 0x0200, SeriesOrca = 0x0300 };

// A tool the launcher starts, from a folder of the same name below its own.
struct ToolProgram {
    const char* name;      // "Orca-Paramate": the folder and the program
    const char* extension; // its projects', upper case
    int series;            // EDriveSeries
};
// The tool of a series code, of a path's last three characters (in any
// case, with or without a dot before them); null for none.
const ToolProgram* ToolOfSeries(int series);
const ToolProgram* ToolOfPath(const QString& path);

// The launcher's one serial port; its reads stop at 160 bytes.
extern CDriveSerial g_Serial;

class CKivApp {
public:
    // programFolder: where the bundle, Start.bmp, comfile.ini and the tools'
    // folders lie; the program's own folder when empty.
    explicit CKivApp(const QString& programFolder = QString());
    ~CKivApp();
    CKivApp(const CKivApp&) = delete;
    CKivApp& operator=(const CKivApp&) = delete;

    // Start-up: bundle (none: false, without a message), profile and recent
    // list, main window, a project named on the command line, comfile.ini,
    // the window shown.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    // The link settings from comfile.ini (program folder, else the
    // hand-over folder); a value that is missing or out of its range keeps
    // the one in use.
    void ReadComFile();
    // Stores them there; silent when neither place takes the file.
    void SaveComFile();

    // curfile.ini for the tool about to start; the path in mode 1 only.
    // A file that cannot be written is reported and no older one is left.
    bool WriteHandOverFile(EHandOverMode mode, const QString& path);

    void OnStartOrca();
    void OnStartLynx();
    void OnStartWren();
    void OnFileOpen();
    // Starts the tool of the path's extension with the project when the
    // file exists, then opens the path as the launcher's document (onto the
    // recent list). FALSE when the path could not be opened.
    BOOL OpenDocumentFile(const QString& path);
    void OnFileMruFile(UINT id);
    void OnUpdateFileMruFile(CCmdUI* cmdUI);
    void OnLink();
    void OnIdentify();
    void OnAppAbout();

    void RegisterCommands(CommandRegistry& commands);
    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }
    // The program of a tool below the launcher's folder.
    QString ToolPath(const ToolProgram& tool) const;

    QString m_strAppDir; // without a trailing '/'
    int m_bLinked = 0;   // identified, not yet handed to a tool
    int m_nSeries = -1;  // the last identified series code
    // The link settings.
    int m_nBaud = 9600;
    int m_nDataBits = 8;
    int m_nParity = 0; // 0 none, 1 odd, 2 even
    int m_nStopBits = 1;
    int m_nStation = 1;
    QString m_strPort = QStringLiteral("/dev/ttyS0");
    int m_nFreqIndex = 0; // 0 50 Hz, 1 60 Hz, -1 none chosen
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

private:
    void StartTool(const ToolProgram& tool);
    // Runs the tool and waits, hidden, until it ends; reports a tool that
    // cannot be started and removes the hand-over meant for it.
    bool RunTool(const ToolProgram& tool);
    // The series word of the drive at m_nStation over the open port, which
    // is closed afterwards; reported when it cannot be read.
    bool ReadSeries(int* series);
    // Starts the tool of an identified series with the link handed over;
    // an unknown series is reported and nothing is linked.
    void StartToolOfSeries(int series);

    std::unique_ptr<CMainFrame> m_pMainWnd;
};

} // namespace kiv
