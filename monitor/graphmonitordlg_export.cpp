// The graph monitor's files: export and import of the recorded samples as
// CSV or workbook, and the bitmap of the window.
#include "monitor/graphmonitordlg.h"

#include "common/csvfile.h"
#include "common/exportformatdlg.h"
#include "common/workbookerrors.h"
#include "platform/atoi.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"
#include "platform/workbook.h"
#include "platform/workbookwriter.h"

#include <QFileInfo>

namespace {

const char* const kCsvPattern = "*.csv";
const char* const kWorkbookPattern = "*.xlsx";
const QString kBuiltInFilter = QStringLiteral("Import File(%1)|%1||");
const QString kWorkbookImportFilter = QStringLiteral("Import File(*.xls;*.xlsx)|*.xls;*.xlsx||");
const QString kWorkbookExportFilter = QStringLiteral("Export File(*.xlsx)|*.xlsx||");

// An id of 0 stands for a text the tool does not have, so nothing appears, not even the detail.
void ShowText(unsigned id, const QString& detail = QString())
{
    if (id)
        AfxMessageBox(LoadString(id) + detail, MB_OK);
}

// A failed save's text and why it failed.
void ShowFailure(unsigned id, const QString& reason)
{
    if (id)
        AfxMessageBox(WithReason(LoadString(id), reason), MB_OK);
}

// A filter of the tool's table, or the built-in one, for the pattern.
QString FilterFor(unsigned id, const char* pattern)
{
    // Both forms need the pattern twice, once for the label and once for the match; arg() fills
    // both %1 marks at once, so *.csv gives "Import File(*.csv)|*.csv||".
    return id ? FormatString(id, pattern, pattern) : kBuiltInFilter.arg(QString::fromLatin1(pattern));
}

// Two "name|patterns||" filters as one.
QString JoinFilters(QString first, const QString& second)
{
    // The double bar ends a filter list, so the first filter has to lose its own before another
    // can follow: "A|*.csv||" and "B|*.xls||" become "A|*.csv|B|*.xls||".
    while (first.endsWith(u'|'))
        first.chop(1);
    return first + u'|' + second;
}

} // namespace

// The row count follows from channel 0's times, which stand for all channels. Each text column is
// then resized to that count, so every row the exports write has a cell for each channel, even
// where a channel holds fewer texts.
GraphData CGraphMonitorDlg::CollectGraphData() const
{
    GraphData data;
    data.item = m_wndPlot.m_strItem;
    data.minText = m_wndPlot.m_strMinText;
    data.maxText = m_wndPlot.m_strMaxText;
    data.times = m_wndPlot.Samples(0).times;
    for (size_t c = 0; c < kGraphChannels; ++c) {
        data.texts[c] = m_wndPlot.Samples(int(c)).texts;
        data.texts[c].resize(data.Rows());
    }
    return data;
}

// Takes its data by value so that callers can move a parsed file in. The old samples of all
// channels are replaced, while an empty file leaves the time axis where it was.
void CGraphMonitorDlg::LoadGraphData(GraphData data)
{
    COscillographWnd& plot = m_wndPlot;
    plot.m_strItem = data.item;
    // A file that names an item as it was once called polls it by its name.
    for (QString& item : plot.m_strItem)
        if (const int index = plot.ItemIndex(item); index >= 0)
            item = plot.ItemText(index);
    plot.m_strMinText = data.minText;
    plot.m_strMaxText = data.maxText;
    // The first time has to be read here, because the loop below moves the times away with the
    // last channel.
    if (!data.times.empty()) {
        plot.m_tmAxis = GraphTimeOfDay(data.times.front());
        plot.m_dStartTime = data.times.front();
    }
    // Every row loads, also those beyond the window; the file's columns
    // become the plot's without a copy of the texts.
    for (size_t c = 0; c < kGraphChannels; ++c) {
        // The range goes first, since the values below are worked out with the channel's minimum
        // and scale.
        plot.ApplyRange(int(c));
        COscillographWnd::ChannelSamples& samples = plot.Samples(int(c));
        samples = COscillographWnd::ChannelSamples();
        samples.texts = std::move(data.texts[c]);
        // Each channel keeps its own times, so all but the last get a copy and the last takes the
        // original.
        samples.times = c + 1 < kGraphChannels ? data.times : std::move(data.times);
        // Plot values are rebuilt from the texts, one for each: with a minimum of 10 and a scale
        // of 2, the text "25" gives (25 - 10) * 2 = 30.
        samples.texts.ForEach([&](QStringView text) {
            samples.values.push_back((Atof(text) - plot.m_fMin[c]) * plot.m_dScale[c]);
        });
    }
    plot.update();
    RedrawBand();
}

// A tool without workbooks has no format to choose and goes straight to CSV.
void CGraphMonitorDlg::OnExport()
{
    if (!m_tool.workbooks) {
        ExportCsv();
        return;
    }
    CExportFormatDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_nFormat == CExportFormatDlg::Csv)
        ExportCsv();
    else if (dlg.m_nFormat == CExportFormatDlg::Excel)
        ExportXls();
}

void CGraphMonitorDlg::ExportCsv()
{
    CFileDialog dlg(FALSE, QString::fromLatin1(kCsvPattern), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    FilterFor(m_tool.texts.exportFilter, kCsvPattern), this);
    if (dlg.DoModal() != IDOK)
        return;
    QString reason;
    // The samples are collected once the path is chosen, not when the dialog opens. Only a
    // completed save makes its folder the remembered one.
    switch (SafeSave(dlg.GetPathName(), CCsvFile::LinesBytes(GraphCsvLines(CollectGraphData())), &reason)) {
    case SaveResult::CannotCreate:
        ShowFailure(m_tool.texts.openFailed, reason);
        break;
    case SaveResult::WriteFailed:
        // A tool whose exportFailed is 0 falls back on the openFailed text, as ShowFailure would
        // otherwise show nothing.
        ShowFailure(m_tool.texts.exportFailed ? m_tool.texts.exportFailed : m_tool.texts.openFailed, reason);
        break;
    case SaveResult::Saved:
        CFileDialog::RememberFolderOf(dlg.GetPathName());
        break;
    }
}

void CGraphMonitorDlg::ExportXls()
{
    CFileDialog dlg(FALSE, QString::fromLatin1(kWorkbookPattern), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    kWorkbookExportFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    WorkbookWriter book(dlg.GetPathName());
    WriteGraphSheet(book, CollectGraphData());
    QString reason;
    // Nothing counts as exported until Save succeeds; a failure returns before the folder is
    // remembered or success is reported.
    if (!book.Save(&reason)) {
        ShowFailure(m_tool.texts.exportFailed, reason);
        return;
    }
    CFileDialog::RememberFolderOf(dlg.GetPathName());
    ShowText(m_tool.texts.exportSuccess);
}

void CGraphMonitorDlg::OnImport()
{
    QString filter = FilterFor(m_tool.texts.importFilter, kCsvPattern);
    if (m_tool.workbooks)
        filter = JoinFilters(filter, kWorkbookImportFilter);
    CFileDialog dlg(TRUE, QString::fromLatin1(kCsvPattern), QString(),
                    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, filter, this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString path = dlg.GetPathName();
    // Upper case makes the comparison accept "run.Csv" too. The suffix decides the reader, not the
    // filter picked in the dialog, and a file with any other suffix is not imported.
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == u"CSV")
        ImportCsv(path);
    else if (m_tool.workbooks && (extension == u"XLS" || extension == u"XLSX"))
        ImportXls(path);
}

// OnStop runs before the file is read, so it has taken effect even when the import is refused. The
// plot's samples are replaced only after the whole file has parsed.
void CGraphMonitorDlg::ImportCsv(const QString& path)
{
    OnStop();
    QByteArray bytes;
    GraphFileProblem problem;
    if (!ReadGraphCsvFile(path, &bytes, &problem)) {
        ShowRefusal(problem, m_tool.texts.openFailed);
        return;
    }
    std::optional<GraphData> data = ParseGraphCsv(bytes, &problem);
    // Frees the raw file before the plot builds its own columns, which keeps the peak memory down
    // for large files.
    bytes = QByteArray();
    if (!data) {
        ShowRefusal(problem, m_tool.texts.formatError);
        return;
    }
    LoadGraphData(std::move(*data));
    CFileDialog::RememberFolderOf(path);
}

void CGraphMonitorDlg::ImportXls(const QString& path)
{
    OnStop();
    Workbook book;
    std::optional<GraphData> data;
    GraphFileProblem problem;
    // The result tells only whether the sheet could be read. Rows that were read but refused leave
    // data empty, with the cause in problem, and are dealt with after the switch.
    switch (ReadGraphWorkbook(path, book, &data, &problem)) {
    case Workbook::Streamed::Failed:
        ShowText(m_tool.texts.databaseError, WorkbookErrorText(book, path));
        return;
    case Workbook::Streamed::NoSheet:
        ShowText(m_tool.texts.databaseError, WorkbookNoSheetText(kGraphSheetName));
        return;
    case Workbook::Streamed::Read:
        break;
    }
    if (!data) {
        ShowRefusal(problem, m_tool.texts.formatError);
        return;
    }
    LoadGraphData(std::move(*data));
    CFileDialog::RememberFolderOf(path);
    ShowText(m_tool.texts.importSuccess);
}

void CGraphMonitorDlg::ShowRefusal(const GraphFileProblem& problem, unsigned otherwise)
{
    if (problem.tooManySamples)
        AfxMessageBox(FormatString(m_tool.texts.tooManySamples, kMaxGraphSamples), MB_OK);
    else if (problem.line > 0)
        AfxMessageBox(WithReason(LoadString(otherwise),
                                 FormatString(m_tool.texts.fileLine, problem.line, problem.lineText.toUtf8().constData())),
                      MB_OK);
    else
        ShowText(otherwise);
}

void CGraphMonitorDlg::OnSaveBitmap()
{
    // The window is captured before the file dialog opens, so the picture shows the moment of the
    // command and not what the plot draws while a path is being chosen.
    const QImage image = grab().toImage();
    CFileDialog dlg(FALSE, QStringLiteral("bmp"), QString(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                    QStringLiteral("(*.bmp)|*.bmp||"), this);
    if (dlg.DoModal() != IDOK)
        return;
    QString reason;
    if (SafeSave(dlg.GetPathName(), BitmapFileBytes(image), &reason) != SaveResult::Saved)
        ShowFailure(m_tool.texts.bitmapFailed, reason);
    else
        CFileDialog::RememberFolderOf(dlg.GetPathName());
}
