// The graph monitor window, offscreen, its dialogs answered by the script.
#include "common/droppedkey.h"
#include "common/exportformatdlg.h"
#include "monitor/graphmonitordlg.h"
#include "monitor/parametersetdlg.h"
#include "monitor/settimedlg.h"
#include "platform/command.h"
#include "platform/filedialog.h"
#include "platform/workbookwriter.h"
#include "support/edittyping.h"
#include "support/fakegraphhost.h"
#include "support/filesizelimit.h"
#include "testing/zipparts.h"
#include "testing/modalscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <malloc.h>
#include <sys/stat.h>

namespace {

constexpr UINT kStart = 32851;
constexpr UINT kPause = 32854;
constexpr UINT kSaveBitmap = 32853;
constexpr UINT kSet = 32855;
constexpr UINT kDimTime = 32818;
constexpr UINT kExport = 32826;
constexpr UINT kImport = 32827;

class GraphMonitor : public ::testing::Test {
protected:
    void SetUp() override { host.stations = {3, 7}; }

    // A window as the Graph command opens it.
    std::unique_ptr<CGraphMonitorDlg> Open()
    {
        auto dlg = std::make_unique<CGraphMonitorDlg>(OrcaGraphSettings(), host);
        dlg->Create();
        return dlg;
    }
    // Samples as a poll leaves them, with their value texts.
    static void Record(CGraphMonitorDlg& dlg, std::initializer_list<double> times)
    {
        COscillographWnd& plot = dlg.Plot();
        plot.m_strItem[0] = QStringLiteral("Output Freq.");
        plot.m_strMaxText[0] = QStringLiteral("60");
        plot.ApplyRange(0);
        for (const double t : times) {
            const double hz = t - 36000; // 1 Hz a second
            plot.AddSample(t, {(hz - plot.m_fMin[0]) * plot.m_dScale[0], 0, 0, 0},
                           {QString::asprintf("%.2f", hz), "0.0", "0.0", "0.0"});
        }
    }
    static std::vector<double> Times(const CGraphMonitorDlg& dlg, int channel)
    {
        const auto& times = const_cast<CGraphMonitorDlg&>(dlg).Plot().Samples(channel).times;
        return {times.begin(), times.end()};
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    void ExpectNothingUnexpected() const
    {
        EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'|').toStdString();
    }

    ModalScript script;
    FakeGraphHost host;
    QTemporaryDir dir;
};

TEST_F(GraphMonitor, ChannelSetUpOutlivesTheWindowWithItsStation)
{
    auto first = Open();
    EXPECT_EQ(first->Plot().m_nStation, 3); // the link's first station until the set-up says otherwise
    script.AnswerDialog(CParameterSetDlg::kTemplateId, IDOK,
                        {{1032, 2}, {1022, "60"}, {1033, 4}, {1020, "20.5"}, {1021, "0.5"}, {1476, 1}});
    ASSERT_TRUE(first->RunCommand(kSet));
    EXPECT_EQ(first->Plot().m_nStation, 7);
    EXPECT_EQ(host.setup.station, 7);
    EXPECT_EQ(host.setup.item[0], "Output Freq.");
    EXPECT_EQ(host.setup.item[1], "Output Current");
    EXPECT_EQ(host.setup.scaleLabel[0], (std::array<QString, 5> {"0.00", "15.00", "30.00", "45.00", "60.00"}));
    EXPECT_EQ(host.setup.scaleLabel[1], (std::array<QString, 5> {"0.50", "5.50", "10.50", "15.50", "20.50"}));
    EXPECT_DOUBLE_EQ(host.setup.scale[1], 50.0); // 1000 plot units over 20
    EXPECT_FLOAT_EQ(host.setup.min[1], 0.5f);
    first.reset();

    auto second = Open();
    COscillographWnd& plot = second->Plot();
    EXPECT_EQ(plot.m_nStation, 7);
    EXPECT_EQ(plot.m_strItem[1], "Output Current");
    EXPECT_EQ(plot.m_strMaxText[1], "20.5");
    EXPECT_EQ(plot.m_strScaleLabel[0][2], "30.00");
    EXPECT_EQ(second->m_nItemSel[1], 4);
    // The set-up dialog opens on what was chosen.
    script.AnswerDialog(CParameterSetDlg::kTemplateId, [](QWidget* w) {
        CDialog* dlg = ModalScript::AsDialog(w);
        EXPECT_EQ(dlg->GetDlgItemText(1033), "Output Current");
        EXPECT_EQ(dlg->GetDlgItemText(1020), "20.5");
        EXPECT_EQ(dlg->GetDlgItemText(1476), "7");
        return IDCANCEL;
    });
    ASSERT_TRUE(second->RunCommand(kSet));
    EXPECT_EQ(host.setup.item[1], "Output Current"); // cancelled: nothing changes
    ExpectNothingUnexpected();
}

// The graph polls the station the user chose, whatever its place in a later
// link, and its title names it; a station no longer linked is named by none
// and asked for again at Start, which starts nothing on Cancel.
TEST_F(GraphMonitor, PollsTheChosenStationAfterARelinkAndAsksForOneNoLongerLinked)
{
    host.stations = {1, 2};
    script.AnswerDialog(CParameterSetDlg::kTemplateId, IDOK, {{CParameterSetDlg::IDC_STATION, 1}});
    auto first = Open();
    EXPECT_EQ(first->windowTitle(), "Graph Monitor - Station Num:1") << "the link's first until one is chosen";
    ASSERT_TRUE(first->RunCommand(kSet));
    EXPECT_EQ(first->Plot().m_nStation, 2);
    EXPECT_EQ(first->windowTitle(), "Graph Monitor - Station Num:2");
    first.reset();

    host.stations = {2, 3};
    EXPECT_EQ(Open()->Plot().m_nStation, 2);

    host.stations = {1, 3};
    auto relinked = Open();
    EXPECT_EQ(relinked->Plot().m_nStation, 0);
    EXPECT_EQ(relinked->windowTitle(), "Graph Monitor");
    script.AnswerDialog(CParameterSetDlg::kTemplateId, IDCANCEL);
    ASSERT_TRUE(relinked->RunCommand(kStart));
    EXPECT_FALSE(relinked->Plot().m_bRunning);
    script.AnswerDialog(CParameterSetDlg::kTemplateId, IDOK, {{CParameterSetDlg::IDC_STATION, 1}});
    ASSERT_TRUE(relinked->RunCommand(kStart));
    EXPECT_EQ(relinked->Plot().m_nStation, 3);
    EXPECT_EQ(relinked->windowTitle(), "Graph Monitor - Station Num:3");
    EXPECT_EQ(host.setup.station, 3);
    EXPECT_EQ(std::count(script.Dialogs().begin(), script.Dialogs().end(), CParameterSetDlg::kTemplateId), 3);
    relinked->RunCommand(kPause);
    ExpectNothingUnexpected();
}

// Typing into a Max or Min drops only what no number has; OK takes a value
// up to 65535 with two decimals exactly as typed and refuses any other text
// with the range, the set-up kept as it was.
TEST_F(GraphMonitor, RangeFieldsStandAsTypedAndOkJudgesThem)
{
    const struct {
        const char* keys;
        const char* shown;
        bool taken;
    } cases[] = {
        {"50.12", "50.12", true},      {"65535.00", "65535.00", true}, {"0.5", "0.5", true},
        {"1a", "1", true},             {"5 0", "50", true},            {"12.345", "12.345", false},
        {"70000", "70000", false},     {"65535.5", "65535.5", false},  {"-5", "-5", false},
        {"1..5", "1..5", false},       {".", ".", false},              {"", "", false},
    };
    auto dlg = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        script.AnswerDialog(CParameterSetDlg::kTemplateId, [&c](QWidget* w) {
            CDialog* set = ModalScript::AsDialog(w);
            auto* edit = set->Item<QLineEdit>(1022);
            edit->setFocus();
            edit->selectAll();
            TypeKeys(edit, QStringLiteral("\b") + QString::fromLatin1(c.keys));
            EXPECT_EQ(edit->text(), c.shown);
            set->PressButton(IDOK);
            EXPECT_EQ(set->IsEnded(), c.taken);
            if (c.taken)
                return set->EndResult();
            EXPECT_EQ(DroppedKeyHint(), "0.00~65535.00");
            EXPECT_EQ(edit->selectedText(), c.shown);
            return int(IDCANCEL);
        });
        host.setup.maxText[0] = QStringLiteral("10.00");
        ASSERT_TRUE(dlg->RunCommand(kSet));
        EXPECT_EQ(host.setup.maxText[0], c.taken ? c.shown : "10.00");
    }
    ExpectNothingUnexpected();
}

TEST_F(GraphMonitor, MaxNotAboveMinKeepsTheSetUpOpen)
{
    auto dlg = Open();
    script.AnswerDialog(CParameterSetDlg::kTemplateId, [this](QWidget* w) {
        CDialog* set = ModalScript::AsDialog(w);
        ModalScript::Fill(w, {{1024, "5"}, {1025, "5.00"}});
        set->PressButton(IDOK);
        EXPECT_FALSE(set->IsEnded());
        EXPECT_EQ(set->Item<QLineEdit>(1024)->selectedText(), "5");
        EXPECT_EQ(script.LastMessage(), "The value of Max should bigger than Min.");
        return IDCANCEL;
    });
    ASSERT_TRUE(dlg->RunCommand(kSet));
    EXPECT_EQ(host.setup.maxText[2], "10.00");
    ExpectNothingUnexpected();
}

TEST_F(GraphMonitor, ALoneDecimalPointIsNoRangeTheSetUpKeeps)
{
    auto dlg = Open();
    script.AnswerDialog(CParameterSetDlg::kTemplateId, [](QWidget* w) {
        CDialog* set = ModalScript::AsDialog(w);
        ModalScript::Fill(w, {{1025, "."}}); // Min: below every Max, yet no number
        set->PressButton(IDOK);
        EXPECT_FALSE(set->IsEnded());
        EXPECT_EQ(set->Item<QLineEdit>(1025)->selectedText(), ".");
        return IDCANCEL;
    });
    ASSERT_TRUE(dlg->RunCommand(kSet));
    EXPECT_EQ(host.setup.minText[2], "0.00");
    ExpectNothingUnexpected();
}

TEST_F(GraphMonitor, TimeWindowFromMinutesAndSecondsWithinItsBounds)
{
    auto dlg = Open();
    COscillographWnd& plot = dlg->Plot();
    ASSERT_EQ(plot.m_nWindow, 120000);
    script.AnswerDialog(CSetTimeDlg::kTemplateId, [&plot](QWidget* w) {
        CDialog* time = ModalScript::AsDialog(w);
        EXPECT_EQ(time->GetDlgItemText(1034), "8"); // 480 s
        EXPECT_EQ(time->GetDlgItemText(1035), "0");
        EXPECT_TRUE(plot.m_bPaused);
        ModalScript::Fill(w, {{1034, "1"}, {1035, "30"}});
        time->PressButton(IDOK);
        return time->EndResult();
    });
    ASSERT_TRUE(dlg->RunCommand(kDimTime));
    EXPECT_EQ(plot.m_nWindow, 22500);
    EXPECT_FALSE(plot.m_bPaused);

    for (const char* seconds : {"3", "86401"}) {
        SCOPED_TRACE(seconds);
        script.AnswerDialog(CSetTimeDlg::kTemplateId, [seconds](QWidget* w) {
            CDialog* time = ModalScript::AsDialog(w);
            ModalScript::Fill(w, {{1034, "0"}, {1035, seconds}});
            time->PressButton(IDOK);
            EXPECT_FALSE(time->IsEnded());
            return IDCANCEL;
        });
        ASSERT_TRUE(dlg->RunCommand(kDimTime));
        EXPECT_EQ(script.LastMessage(), "The time interval must be from 4 seconds to 24 hours.");
        EXPECT_EQ(plot.m_nWindow, 22500);
    }
    ExpectNothingUnexpected();
}

TEST_F(GraphMonitor, ExportedSamplesImportAgainInEitherFormat)
{
    const struct {
        int format;
        const char* file;
    } cases[] = {{CExportFormatDlg::IDC_CSV_FORMAT, "graph.csv"}, {CExportFormatDlg::IDC_EXCEL_FORMAT, "graph.xlsx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto source = Open();
        Record(*source, {36000.1, 36000.2, 36010.75});
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        script.AnswerDialog(5779, IDOK, {{c.format, true}});
        script.AnswerFileDialog(IDD_FILESAVE, path);
        ASSERT_TRUE(source->RunCommand(kExport));
        ASSERT_TRUE(QFile::exists(path));

        auto target = Open();
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        ASSERT_TRUE(target->RunCommand(kImport));
        COscillographWnd& from = source->Plot();
        COscillographWnd& to = target->Plot();
        EXPECT_EQ(to.m_strItem, from.m_strItem);
        EXPECT_EQ(to.m_strMaxText, from.m_strMaxText);
        EXPECT_EQ(to.m_strScaleLabel, from.m_strScaleLabel);
        for (int ch = 0; ch < kGraphChannels; ++ch) {
            const auto& a = from.Samples(ch);
            const auto& b = to.Samples(ch);
            ASSERT_EQ(b.times.size(), a.times.size());
            for (size_t i = 0; i < a.times.size(); ++i) {
                EXPECT_NEAR(b.times[i], a.times[i], 1e-6);
                EXPECT_NEAR(b.values[i], a.values[i], 1e-6);
                EXPECT_EQ(b.texts[i], a.texts[i]);
            }
        }
        EXPECT_EQ(to.m_tmAxis, QTime(10, 0, 0, 100));
        EXPECT_DOUBLE_EQ(to.m_dStartTime, 36000.1);
        // The imported file exports again as it was.
        const QString again = dir.filePath(QStringLiteral("again-") + c.file);
        script.AnswerFileDialog(IDD_FILESAVE, again);
        ASSERT_TRUE(target->RunCommand(kExport));
        if (c.format == CExportFormatDlg::IDC_CSV_FORMAT) {
            QFile a(path), b(again);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            const QByteArray bytes = a.readAll();
            EXPECT_EQ(bytes, b.readAll());
            // Lines a spreadsheet reads cleanly: CR LF, no NUL byte.
            EXPECT_FALSE(bytes.contains('\0'));
            EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
            EXPECT_TRUE(bytes.endsWith("\r\n"));
        }
        ExpectNothingUnexpected();
        script.Clear();
    }
}

// Half an hour at the poll's pace, of texts as the channels give them: a
// workbook far larger than a parameter workbook, which the import takes
// back as it takes the CSV file of the same samples.
TEST_F(GraphMonitor, AHalfHourRecordingImportsBackInEitherFormat)
{
    constexpr int kSamples = 18000;
    auto source = Open();
    COscillographWnd& plot = source->Plot();
    plot.m_nWindow = kSamples * COscillographWnd::kPollMs / 4;
    plot.m_strItem = {"Output Freq.", "Output Current", "DC Voltage", "NONE"};
    plot.m_strMaxText = {"60", "20", "800", "10"};
    for (int c = 0; c < kGraphChannels; ++c)
        plot.ApplyRange(c);
    for (int i = 0; i < kSamples; ++i) {
        const std::array<QString, kGraphChannels> texts {QString::asprintf("%.2f", i % 6001 * 0.01),
                                                        QString::asprintf("%.1f", i % 201 * 0.1),
                                                        QString::number(537 + i % 7), QStringLiteral("0.00")};
        std::array<double, kGraphChannels> values {};
        for (size_t c = 0; c < kGraphChannels; ++c)
            values[c] = (texts[c].toDouble() - plot.m_fMin[c]) * plot.m_dScale[c];
        plot.AddSample(36000 + i * 0.1, values, texts);
    }
    ASSERT_EQ(Times(*source, 0).size(), size_t(kSamples));

    for (const int format : {CExportFormatDlg::IDC_EXCEL_FORMAT, CExportFormatDlg::IDC_CSV_FORMAT}) {
        const QString path = dir.filePath(format == CExportFormatDlg::IDC_CSV_FORMAT ? "long.csv" : "long.xlsx");
        SCOPED_TRACE(path.toStdString());
        script.AnswerDialog(5779, IDOK, {{format, true}});
        script.AnswerFileDialog(IDD_FILESAVE, path);
        ASSERT_TRUE(source->RunCommand(kExport));
        auto target = Open();
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        ASSERT_TRUE(target->RunCommand(kImport));
        EXPECT_EQ(target->Plot().m_strItem, plot.m_strItem);
        for (int ch = 0; ch < kGraphChannels; ++ch) {
            const auto& a = plot.Samples(ch);
            const auto& b = target->Plot().Samples(ch);
            ASSERT_EQ(b.times.size(), a.times.size());
            int differing = 0;
            for (size_t i = 0; i < a.times.size(); ++i)
                differing += GraphTimeText(b.times[i]) != GraphTimeText(a.times[i]) || std::abs(b.values[i] - a.values[i]) > 1e-6
                             || b.texts.At(i) != a.texts.At(i);
            EXPECT_EQ(differing, 0) << "channel " << ch;
        }
        script.Clear();
    }
    ExpectNothingUnexpected();
}

// A graph workbook whose one sheet part (a header and rows 4 on of samples
// of a value, numbered as a writer numbers them) is listed as many sheets,
// one of them GraphData.
QByteArray OnePartAsManySheets(int sampleRows, int sheets)
{
    QByteArray list = "<sheet name=\"GraphData\" r:id=\"s\"/>";
    for (int i = 0; i < sheets; ++i)
        list += "<sheet name=\"S" + QByteArray::number(i) + "\" r:id=\"s\"/>";
    QByteArray rows = "<row r=\"2\"><c r=\"B2\"><v>0</v></c><c><v>0</v></c><c><v>0</v></c><c><v>0</v></c></row>"
                      "<row><c r=\"B3\"><v>9</v></c><c><v>9</v></c><c><v>9</v></c><c><v>9</v></c></row>";
    for (int r = 4; r < 4 + sampleRows; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c/><c><v>1</v></c></row>";
    ZipParts parts = WorkbookParts(list, WorkbookRelationship("s", "worksheet", "s.xml"));
    parts.emplace_back("xl/s.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.xlsx"));
    EXPECT_TRUE(WriteZipParts(path, parts));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A workbook export beyond the file-size limit, in the workbook or only in
// the library's scratch file of its sheet (far larger than the packed
// workbook), fails naming the file chosen and why; the old file stays byte
// for byte, alone in its folder.
TEST_F(GraphMonitor, AWorkbookExportBeyondTheFileSizeLimitKeepsTheOldFile)
{
    auto dlg = Open();
    COscillographWnd& plot = dlg->Plot();
    plot.m_strItem = {"Output Freq.", "Output Current", "DC Voltage", "NONE"};
    plot.m_nWindow = 20000 * COscillographWnd::kPollMs / 4; // the plot keeps every sample
    for (int i = 0; i < 20000; ++i)
        plot.AddSample(36000 + i * 0.1, {0, 0, 0, 0},
                       {QString::asprintf("%.2f", i % 6001 * 0.01), QString::asprintf("%.1f", i % 201 * 0.1),
                        QString::number(537 + i % 7), QStringLiteral("0.00")});
    const QString path = dir.filePath(QStringLiteral("graph.xlsx"));
    const QByteArray old = "the old file";
    WriteFile(path, old);
    for (const rlim_t room : {rlim_t(512), rlim_t(2) << 20}) {
        EXPECT_TRUE(RunWithFileSizeLimit(room, [&] {
            script.AnswerDialog(5779, IDOK, {{CExportFormatDlg::IDC_EXCEL_FORMAT, true}});
            script.AnswerFileDialog(IDD_FILESAVE, path);
            script.AnswerMessageBox(IDYES); // to replace it
            return dlg->RunCommand(kExport) && script.Messages().size() == 2
                   && script.Messages().last() == FileTooLargeMessage("Can not save this file.", path);
        })) << room;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << room;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"graph.xlsx"}) << room;
    }
    // Without a limit the same export is whole.
    script.AnswerDialog(5779, IDOK, {{CExportFormatDlg::IDC_EXCEL_FORMAT, true}});
    script.AnswerFileDialog(IDD_FILESAVE, path);
    script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(dlg->RunCommand(kExport));
    EXPECT_EQ(script.Messages().value(1), "Export parameter success.");
    Workbook book;
    std::optional<GraphData> data;
    GraphFileProblem problem;
    ASSERT_EQ(ReadGraphWorkbook(path, book, &data, &problem), Workbook::Streamed::Read);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Rows(), 20000u);
}

// Files of a few KB that unpack to more than the plot may hold are refused
// whole with the plot as it was; one sheet listed many times is read once.
TEST_F(GraphMonitor, FilesOfMoreSamplesThanThePlotHoldsAreRefused)
{
    auto dlg = Open();
    Record(*dlg, {36000.0, 36001.0});
    const QByteArray header = ",NONE,NONE,NONE,NONE\r\nMin,0,0,0,0\r\nMax,10,10,10,10\r\n";
    WorkbookWriter lastRow(dir.filePath(QStringLiteral("last-row.xlsx")));
    lastRow.AddSheet(QStringLiteral("GraphData"));
    for (int c = 2; c <= 5; ++c)
        lastRow.SetText(3, c, QStringLiteral("10"));
    lastRow.SetText(Workbook::kMaxRow, 1, QStringLiteral("0"));
    ASSERT_TRUE(lastRow.Save());
    const struct {
        const char* file;
        QByteArray bytes; // written unless empty
    } cases[] = {
        {"last-row.xlsx", {}},
        {"line-ends.csv", header + QByteArray(kMaxGraphSamples + 1, '\r') + "0,1,1,1,1,0:00:00.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        if (!c.bytes.isEmpty())
            WriteFile(path, c.bytes);
        ASSERT_LT(QFileInfo(path).size(), 2 << 20);
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        ASSERT_TRUE(dlg->RunCommand(kImport));
        EXPECT_EQ(script.Messages(),
                  QStringList {"The file holds more samples than the graph can hold (at most 1048572)."});
        EXPECT_EQ(Times(*dlg, 0), (std::vector<double> {36000.0, 36001.0}));
        script.Clear();
    }

    const QByteArray shared = OnePartAsManySheets(60000, 2000);
    ASSERT_LT(shared.size(), 256 << 10);
    const QString path = dir.filePath(QStringLiteral("shared.xlsx"));
    WriteFile(path, shared);
    script.AnswerFileDialog(IDD_FILEOPEN, path);
    ASSERT_TRUE(dlg->RunCommand(kImport));
    EXPECT_EQ(script.Messages(), QStringList {"Import parameter success."});
    EXPECT_EQ(dlg->Plot().Samples(0).times.size(), 60000u);
    EXPECT_EQ(dlg->Plot().Samples(0).texts.back(), "1");
    ExpectNothingUnexpected();
}

// The peak memory of the process since the last reset, in KB.
long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void ResetPeakMemory()
{
    ::malloc_trim(0); // what the test freed before is not the import's

    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The largest files the plot takes load as the plot's own samples, with no
// table of rows or copy per channel on the way: a whole import stays well
// inside what a desktop tool may take. Each file is a test of its own: an
// import of a million rows takes seconds in a build without optimisation.
class LargestGraphImport : public GraphMonitor {
protected:
    // Imports the file: every sample loads and is drawn, within the memory;
    // check looks at the samples of channel 0.
    void LoadsWithinItsMemory(const QString& path, const std::function<void(const COscillographWnd::ChannelSamples&)>& check = {})
    {
        ResetPeakMemory();
        {
            auto dlg = Open();
            script.AnswerFileDialog(IDD_FILEOPEN, path);
            ASSERT_TRUE(dlg->RunCommand(kImport));
            EXPECT_EQ(dlg->Plot().Samples(3).times.size(), size_t(kMaxGraphSamples));
            if (check)
                check(dlg->Plot().Samples(0));
            dlg->Plot().grab(); // drawn once
        }
        const long peak = PeakKilobytes();
        if (peak < 0)
            GTEST_SKIP() << "no peak memory in /proc";
        EXPECT_LT(peak, 256 * 1024);
        ExpectNothingUnexpected();
    }
};

// A whole recording as the export writes it: an index and a time per row,
// the texts of a channel, and three channels without texts (as an imported
// file with empty columns gives). The export writes the rows as they go:
// it takes little more than the samples themselves.
TEST_F(LargestGraphImport, AnExportOfEveryRow)
{
    const QString exported = dir.filePath(QStringLiteral("exported.xlsx"));
    {
        GraphData data;
        data.item = {"Output Freq.", "NONE", "NONE", "NONE"};
        data.minText = {"0", "0", "0", "0"};
        data.maxText = {"60", "10", "10", "10"};
        for (int i = 0; i < kMaxGraphSamples; ++i)
            data.AddRow(i * 0.1, {QString::asprintf("%.2f", i % 6001 * 0.01), {}, {}, {}});
        ResetPeakMemory();
        const long before = PeakKilobytes();
        WorkbookWriter book(exported);
        WriteGraphSheet(book, data);
        ASSERT_TRUE(book.Save());
        if (before >= 0) {
            EXPECT_LT(PeakKilobytes() - before, 64 * 1024);
        }
    }
    LoadsWithinItsMemory(exported, [](const COscillographWnd::ChannelSamples& samples) {
        EXPECT_EQ(samples.texts.At(kMaxGraphSamples - 1), QString::asprintf("%.2f", (kMaxGraphSamples - 1) % 6001 * 0.01));
        EXPECT_EQ(GraphTimeText(samples.times.back()), GraphTimeText((kMaxGraphSamples - 1) * 0.1));
        EXPECT_EQ(samples.texts.At(12345), QString::asprintf("%.2f", 12345 % 6001 * 0.01));
    });
}

TEST_F(LargestGraphImport, AWorkbookOfACellInTheLastSampleRow)
{
    const QString workbook = dir.filePath(QStringLiteral("largest.xlsx"));
    WorkbookWriter lastRow(workbook);
    lastRow.AddSheet(QStringLiteral("GraphData"));
    for (int c = 2; c <= 5; ++c)
        lastRow.SetText(3, c, QStringLiteral("10"));
    lastRow.SetText(Workbook::kMaxRow - 1, 1, QStringLiteral("0"));
    ASSERT_TRUE(lastRow.Save());
    LoadsWithinItsMemory(workbook);
}

TEST_F(LargestGraphImport, ACsvFileOfEveryRow)
{
    const QString csv = dir.filePath(QStringLiteral("largest.csv"));
    WriteFile(csv, ",NONE,NONE,NONE,NONE\r\nMin,0,0,0,0\r\nMax,10,10,10,10\r\n"
                       + QByteArray(",,,,,0:00:00.00\r").repeated(kMaxGraphSamples));
    LoadsWithinItsMemory(csv);
}

// What a graph file may hold: names as long as the set-up dialog gives,
// numbers of a few dozen characters, and only from a regular file.
TEST_F(GraphMonitor, TextsBeyondTheirLengthAndFilesThatAreNoFilesAreRefused)
{
    const auto csvWith = [](const QString& name, const QString& value) {
        return QStringLiteral(",%1,NONE,NONE,NONE\r\nMin,0,0,0,0\r\nMax,10,10,10,10\r\n0,%2,2,3,4,10:00:00.00\r\n")
            .arg(name, value)
            .toLatin1();
    };
    const auto workbookWith = [this](const QString& name, const QString& value) {
        const QString path = dir.filePath(QStringLiteral("limits.xlsx"));
        WorkbookWriter book(path);
        book.AddSheet(QStringLiteral("GraphData"));
        book.SetText(1, 2, name);
        for (int c = 2; c <= 5; ++c)
            book.SetText(3, c, QStringLiteral("10"));
        book.SetText(4, 2, value);
        EXPECT_TRUE(book.Save());
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString name(kMaxGraphItemChars, u'W');
    // A value of leading zeros as long as a number may be.
    const QString number = QString(kMaxGraphNumberChars - 4, u'0') + QStringLiteral("1.55");
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx"));
    const struct {
        const char* file;
        QByteArray bytes;       // written unless empty
        const char* linkTarget; // or the file is a link to that
        QString message;        // "" for a file that loads
    } cases[] = {
        {"fits.csv", csvWith(name, number), nullptr, ""},
        {"fits.xlsx", workbookWith(name, number), nullptr, "Import parameter success."},
        {"long-name.csv", csvWith(name + u'W', number), nullptr,
         "The importing file is error!\nLine 1: ," + name + "W,NONE,NONE,NONE"},
        {"long-name.xlsx", workbookWith(name + u'W', number), nullptr,
         "The importing file is error!\nLine 1: ," + name + "W"},
        {"long-number.csv", csvWith(name, u'0' + number), nullptr,
         "The importing file is error!\nLine 4: 0,0" + number + ",2,3,4,10:00:00.00"},
        {"long-number.xlsx", workbookWith(name, u'0' + number), nullptr,
         "The importing file is error!\nLine 4: ,0" + number},
        {"zero.csv", {}, "/dev/zero", "Opening the file is fail!"},
        {"zero.xlsx", {}, "/dev/zero", "DataBase error: the file cannot be opened.\n" + dir.filePath("zero.xlsx")},
        {"fifo.csv", {}, nullptr, "Opening the file is fail!"},
        {"folder.xlsx", {}, nullptr, "DataBase error: the file cannot be opened.\n" + dir.filePath("folder.xlsx")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        if (!c.bytes.isEmpty()) {
            WriteFile(path, c.bytes);
        } else if (c.linkTarget) {
            ASSERT_TRUE(QFile::link(QString::fromLatin1(c.linkTarget), path));
        }
        auto dlg = Open();
        Record(*dlg, {36000.0, 36001.0});
        if (path.endsWith(QStringLiteral(".csv")))
            dlg->ImportCsv(path);
        else
            dlg->ImportXls(path);
        const bool loads = c.message.isEmpty() || c.message.startsWith(u"Import");
        EXPECT_EQ(script.Messages(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
        if (loads) {
            EXPECT_EQ(dlg->Plot().m_strItem[0], name);
            EXPECT_EQ(dlg->Plot().Samples(0).texts.front(), number);
        } else {
            EXPECT_EQ(Times(*dlg, 0), (std::vector<double> {36000.0, 36001.0}));
        }
        script.Clear();
    }
    ExpectNothingUnexpected();
}

// A file without a range, or with a sample whose time is no time of day,
// whose value is no number or whose line is short, is refused whole, naming
// the line where it is known; the samples stay.
TEST_F(GraphMonitor, AFileWithoutARangeOrWithABadSampleIsRefusedAndTheSamplesStay)
{
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {",NONE,NONE,NONE,NONE\r\nMin,0,0,0,0\r\nMax,10,10,0,10\r\n0,1,2,3,4,10:00:00.00",
         "The importing file is error!"},
        {",A,B,C,D\nMin,0,0,0,0\nMax,100,100,100,100\n0,1,2,3,4,0:00:05E47\n",
         "The importing file is error!\nLine 4: 0,1,2,3,4,0:00:05E47"},
        {",A,B,C,D\nMin,0,0,0,0\nMax,100,100,100,100\n0,1,2,3,4,0:00:05.00\n1,1,abc,3,4,0:00:05.10\n",
         "The importing file is error!\nLine 5: 1,1,abc,3,4,0:00:05.10"},
        {",NONE,NONE,NONE,NONE\r\nMin,0,0,0,0\r\nMax,10,10,10,10\r\n0,1,2,3,4,10:00:00.00\r\n"
         "1,1,2,3,10:00:00.10\r\n3,1,2,3,4,10:00:00.30",
         "The importing file is error!\nLine 5: 1,1,2,3,10:00:00.10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto dlg = Open();
        Record(*dlg, {36000.0, 36001.0});
        const QString path = dir.filePath(QStringLiteral("refused.csv"));
        WriteFile(path, c.bytes);
        script.Clear();
        dlg->ImportCsv(path);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(Times(*dlg, 0), (std::vector<double> {36000.0, 36001.0}));
        EXPECT_EQ(dlg->Plot().m_strItem[0], "Output Freq.");
    }
}

TEST_F(GraphMonitor, BitmapOfTheWholeWindow)
{
    auto dlg = Open();
    const QString path = dir.filePath(QStringLiteral("graph.bmp"));
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(dlg->RunCommand(kSaveBitmap));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QSize size = dlg->grab().size();
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(bytes.size(), 54 + 4 * size.width() * size.height());
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(GraphMonitor, StartAfterPauseBeginsANewRecording)
{
    auto dlg = Open();
    Record(*dlg, {36000.0, 36001.0});
    ASSERT_TRUE(dlg->RunCommand(kPause));
    EXPECT_EQ(Times(*dlg, 0).size(), 2u); // pausing keeps them
    ASSERT_TRUE(dlg->RunCommand(kStart));
    EXPECT_TRUE(dlg->Plot().m_bRunning);
    EXPECT_TRUE(Times(*dlg, 0).empty());
    // The Pause key over the plot stops it too; the band goes on.
    QTest::keyClick(&dlg->Plot(), Qt::Key_Pause);
    EXPECT_FALSE(dlg->Plot().IsTimerActive(COscillographWnd::kPollTimer));
    EXPECT_FALSE(dlg->Plot().m_bRunning);
}

TEST_F(GraphMonitor, ContextMenuCarriesTheWindowsCommands)
{
    auto dlg = Open();
    std::unique_ptr<QMenu> menu(dlg->BuildContextMenu());
    ASSERT_TRUE(menu);
    std::vector<UINT> ids;
    for (QAction* action : menu->actions())
        ids.push_back(CommandId(action));
    EXPECT_EQ(ids, (std::vector<UINT> {kSet, 0, kStart, 32852, 0, kDimTime, 0, kExport, kImport}));
}

} // namespace
