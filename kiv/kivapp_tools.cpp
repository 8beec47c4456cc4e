// The start of a tool: the hand-over file it reads, the three start
// commands and the opening of a project by its extension.
#include "kiv/kivapp.h"

#include "kiv/mainframe.h"
#include "kiv/strings.h"
#include "platform/childprocess.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QFileInfo>

namespace kiv {

namespace {
const char* kHandOverFile = "curfile.ini";

const ToolProgram kTools[] = {
    {"Orca-Paramate", "OCP", SeriesOrca},
    {"Lynx-Paramate", "LXP", SeriesLynx},
    {"Wren-Paramate", "WNP", SeriesWren},
};

// Every kind first: a project of any tool shows without a change of filter.
const char* kProjectFilter = "Project Files (*.ocp;*.lxp;*.wnp)|*.ocp;*.lxp;*.wnp|"
                             "Orca Project Files (*.ocp)|*.ocp|Lynx Project Files (*.lxp)|*.lxp|"
                             "Wren Project Files (*.wnp)|*.wnp";
} // namespace

const ToolProgram* ToolOfSeries(int series)
{
    for (const ToolProgram& tool : kTools)
        if (tool.series == series)
            return &tool;
    return nullptr;
}

const ToolProgram* ToolOfPath(const QString& path)
{
    const QString ending = path.right(3).toUpper();
    for (const ToolProgram& tool : kTools)
        if (ending == QLatin1String(tool.extension))
            return &tool;
    return nullptr;
}

QString CKivApp::ToolPath(const ToolProgram& tool) const
{
    const QString name = QString::fromLatin1(tool.name);
    return m_strAppDir + u'/' + name + u'/' + name;
}

bool CKivApp::WriteHandOverFile(EHandOverMode mode, const QString& path)
{
    HandOverFile file;
    file.mode = mode;
    if (mode == HandOverOpenProject)
        file.projectPath = path;
    file.port = m_strPort;
    file.baud = m_nBaud;
    file.dataBits = m_nDataBits;
    file.parity = m_nParity;
    file.stopBits = m_nStopBits;
    file.station = m_nStation;
    file.freqIndex = m_nFreqIndex;
    if (::WriteHandOverFile(QString::fromLatin1(kHandOverFile), FormatHandOverFile(file)))
        return true;
    // An older file must not be taken for this one's.
    RemoveHandOverFile(QString::fromLatin1(kHandOverFile));
    AfxMessageBox(QStringLiteral("authority is not enough and open file failed!"), MB_OK);
    return false;
}

void CKivApp::OnStartOrca() { StartTool(*ToolOfSeries(SeriesOrca)); }
void CKivApp::OnStartLynx() { StartTool(*ToolOfSeries(SeriesLynx)); }
void CKivApp::OnStartWren() { StartTool(*ToolOfSeries(SeriesWren)); }

void CKivApp::StartTool(const ToolProgram& tool)
{
    // The link is handed over once at most, whether or not the tool starts.
    WriteHandOverFile(m_bLinked ? HandOverConnect : HandOverNone, QString());
    m_bLinked = 0;
    RunTool(tool);
}

bool CKivApp::RunTool(const ToolProgram& tool)
{
    CChildProcess process;
    if (!process.Start(ToolPath(tool))) {
        // Left behind, it would be acted on by whichever tool starts next.
        RemoveHandOverFile(QString::fromLatin1(kHandOverFile));
        AfxMessageBox(QStringLiteral("CreateProcess failed.\n%1\n%2").arg(ToolPath(tool), process.ErrorText()), MB_OK);
        return false;
    }
    // Hidden while the tool runs, so nothing can be started twice; a window
    // not shown yet (a project named at start-up) stays so.
    const bool shown = m_pMainWnd && m_pMainWnd->isVisible();
    if (shown)
        m_pMainWnd->hide();
    process.WaitForExit();
    if (shown)
        m_pMainWnd->show();
    return true;
}

void CKivApp::OnFileOpen()
{
    CFileDialog dialog(TRUE, QStringLiteral("ocp"), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       QString::fromLatin1(kProjectFilter));
    if (dialog.DoModal() != IDOK)
        return;
    const QString path = dialog.GetPathName();
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension != u"OCP" && extension != u"LXP" && extension != u"WNP") {
        AfxMessageBox(QStringLiteral("Can not be identified file format!"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    OpenDocumentFile(path);
}

BOOL CKivApp::OpenDocumentFile(const QString& path)
{
    const QFileInfo file(path);
    if (const ToolProgram* tool = ToolOfPath(path); tool && file.isFile()) {
        // A hand-over that could not be written has been reported; the
        // tool starts all the same.
        WriteHandOverFile(HandOverOpenProject, path);
        RunTool(*tool);
    }
    // The launcher's own document holds nothing: opening it only puts the
    // path on the recent list.
    if (!file.isFile() || !file.isReadable()) {
        AfxMessageBox(LoadString(IDS_CANNOT_OPEN_DOCUMENT).arg(path), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_pRecentFileList->Add(path);
    CFileDialog::RememberFolderOf(path);
    return TRUE;
}

} // namespace kiv
