// Writes the fuzz targets' seeds with the tool's own writers (and records
// the virtual drive's replies), and the hostile files the readers must
// refuse. Run from the build: fuzz/fuzz_seeds <source>/fuzz
#include "fuzz/fuzzsupport.h"
#include "fuzz/serialroutines.h"
#include "fuzz/wrenimport.h"

#include "common/csvfile.h"
#include "common/handover.h"
#include "common/registerruns.h"
#include "kiv/kivapp.h"
#include "ladder/laddercodec.h"
#include "lynx/grouptransfer.h"
#include "lynx/lynxdoc.h"
#include "monitor/graphdatafile.h"
#include "orca/paramexport.h"
#include "platform/workbookwriter.h"
#include "testing/damagedproject.h"
#include "testing/spreadsheetresave.h"
#include "testing/virtualcopymodule.h"
#include "testing/virtualdrive.h"
#include "testing/zipparts.h"
#include "wren/projectfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <set>

#include <zip.h>

using namespace fuzz;

namespace {

QString g_root;
// Compare the files with what would be written, instead of writing them.
bool g_check = false;
int g_differing = 0;
// Every file written (or compared), as "<target>/<name>".
std::set<QString> g_written;
// The exports' time stamp, so that a seed is the same whenever it is written.
const QDateTime kSeedTime(QDate(2026, 12, 12), QTime(16, 15, 6));

bool SameSeed(const QString& name, const QByteArray& a, const QByteArray& b);

// The seeds kept that no seed writer writes any longer: each is named.
void CheckNoStaleSeeds()
{
    const QDir corpus(g_root + QStringLiteral("/corpus"));
    for (const QString& target : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& name : QDir(corpus.filePath(target)).entryList(QDir::Files | QDir::Hidden)) {
            if (g_written.count(QStringLiteral("corpus/") + target + u'/' + name))
                continue;
            std::printf("corpus/%s/%s: fuzz_seeds no longer writes it\n", qPrintable(target), qPrintable(name));
            ++g_differing;
        }
    }
}

void Write(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_root + u'/' + target;
    g_written.insert(target + u'/' + name);
    QFile file(folder + u'/' + name);
    if (g_check) {
        const QByteArray kept = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!SameSeed(name, kept, bytes)) {
            std::printf("%s/%s: differs from what fuzz_seeds writes\n", qPrintable(target), qPrintable(name));
            ++g_differing;
        }
        return;
    }
    QDir().mkpath(folder);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "a seed written");
    std::printf("%s/%s: %lld bytes\n", qPrintable(target), qPrintable(name), static_cast<long long>(bytes.size()));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "a file to copy opens");
    return file.readAll();
}

// An archive of the parts, each packed by method at its best.
QByteArray ZipOf(const ZipParts& parts, zip_int32_t method = ZIP_CM_DEFLATE)
{
    const QString path = ScratchFolder() + QStringLiteral("/packed.zip");
    Check(WriteZipParts(path, parts, method, kSeedTime), "a zip archive");
    return ReadFile(path);
}

// The first lines of a file, up to and with the n-th line holding marker.
QByteArray Excerpt(const QByteArray& text, int n, char marker)
{
    qsizetype end = 0;
    for (int found = 0; found < n && end < text.size();) {
        const qsizetype next = text.indexOf('\n', end);
        const qsizetype lineEnd = next < 0 ? text.size() : next + 1;
        if (text.mid(end, lineEnd - end).contains(marker))
            ++found;
        end = lineEnd;
    }
    return text.left(end);
}

// A project with something in every part of the file; its values in
// *values when asked.
QByteArray FilledProject(ParamTable* values = nullptr)
{
    auto doc = ShippedProject();
    doc->m_nLadderHeader = 5;
    std::memcpy(doc->m_Program[0].data(), "I01-m0F-t03-\x07Q01", 16);
    doc->m_RowKind[0] = 1;
    doc->m_pElemNote->AddList(SYM_Q)->SetSymbol(1, QString::fromUtf8("水泵"));
    std::memcpy(doc->m_RungComments[0][0].data(), "pump", 4);
    doc->m_Params[0].entries[6].value = QStringLiteral("123456.78");
    doc->m_PrintTitle.SetText(PrintTitle::Title, QString::fromUtf8("传送带"));
    if (values)
        *values = doc->m_Params;
    return SavedBytes(*doc, 12);
}

void ProjectSeeds()
{
    auto doc = ShippedProject();
    Write("corpus/projectfile", "new.ocp", SavedBytes(*doc, 36));
    Write("corpus/projectfile", "filled.ocp", FilledProject());
}

// A Lynx project, new or with something in every part of the file; its
// values in *values when asked.
QByteArray LynxProject(bool filled, ParamTable* values = nullptr)
{
    const QString path = ScratchFolder() + QStringLiteral("/p.lxp");
    lynx::CLynxDoc doc(QStringLiteral(LYNX_APP_DIR), 1205, 0);
    doc.OnNewDocument();
    if (filled) {
        std::memcpy(doc.m_Program[0].data(), "I01-m0F-t03-\x07Q01", 16);
        doc.m_RowKind[0] = 1;
        doc.m_pElemNote->AddList(SYM_Q)->SetSymbol(1, QString::fromUtf8("水泵"));
        std::memcpy(doc.m_RungComments[0][0].data(), "pump", 4);
        doc.m_Params[0].entries[1].value = QStringLiteral("12.5");
        doc.m_PrintTitle.SetText(PrintTitle::Title, QString::fromUtf8("传送带"));
    }
    Check(filled ? doc.WriteProjectFile(path, 425, 1) : doc.WriteProjectFile(path, 1205, 0), "a Lynx project saves");
    if (values)
        *values = doc.m_Params;
    return ReadFile(path);
}

void LynxProjectSeeds()
{
    Write("corpus/lynxprojectfile", "new.lxp", LynxProject(false));
    Write("corpus/lynxprojectfile", "filled.lxp", LynxProject(true));
}

void DataFileSeeds()
{
    Write("corpus/datafiles", "param-two-groups.dat", Excerpt(ReadFile(QStringLiteral(ORCA_APP_DIR "/PARAM_200.DAT")), 2, '#'));
    Write("corpus/datafiles", "model-first-group.dat", Excerpt(ReadFile(QStringLiteral(ORCA_APP_DIR "/MODEL.DAT")), 1, '#'));
}

void ImportSeeds(const QString& source)
{
    const QString scratch = ScratchFolder();
    auto doc = SmallProject();
    Check(orca::ExportParamsCsv(*doc, kSeedModelIndex, scratch + QStringLiteral("/p.csv"), kSeedTime), "the CSV export");
    Write("corpus/csvimport", "small.csv", ReadFile(scratch + QStringLiteral("/p.csv")));
    Check(orca::ExportParamsWorkbook(*doc, scratch + QStringLiteral("/p.xlsx")), "the workbook export");
    Write("corpus/xlsximport", "small.xlsx", ReadFile(scratch + QStringLiteral("/p.xlsx")));
    Write("corpus/xlsximport", "small-resaved.xlsx", ZipOf(ResavedBySpreadsheet(ReadFile(scratch + QStringLiteral("/p.xlsx")))));
    // The same workbooks as a spreadsheet program saved them (tests/data).
    Write("corpus/xlsximport", "small-office.xlsx", ReadFile(source + QStringLiteral("/../tests/data/params-office.xlsx")));
    Write("corpus/xlsimport", "small.xls", ReadFile(source + QStringLiteral("/../tests/data/params.xls")));
}

void HandOverSeeds()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ScratchFolder()));
    const QString path = HandOverFolder() + QStringLiteral("/curfile.ini");
    Check(WriteHandOverFile("curfile.ini", {"1", "/home/user/pump.ocp"}), "an open request");
    Write("corpus/handover", "open.ini", ReadFile(path));
    Check(WriteHandOverFile("curfile.ini", {"2", "/dev/ttyUSB0", "19200", "812", "5", "1"}), "a connect request");
    Write("corpus/handover", "connect.ini", ReadFile(path));
}

// A seed of the reply targets: the routine byte, its argument, then the
// replies of the log, CRC left to the target's responder.
QByteArray ReplySeed(int routine, int arg, const std::vector<PtyFrameServer::LogEntry>& log)
{
    QByteArray seed;
    seed.append(char(routine)).append(char(arg));
    for (const auto& entry : log) {
        const std::size_t length = entry.reply.size() - 2;
        Check(entry.reply.size() >= 2 && length < 0x80, "a reply fits a seed record");
        seed.append(char(0x80 | length)).append(reinterpret_cast<const char*>(entry.reply.data()), qsizetype(length));
    }
    return seed;
}

// Each routine against the virtual drive or copy module; its replies
// become the seed.
void SerialSeeds()
{
    const struct {
        int routine;
        int arg;
    } runs[] = {{0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 12}, {4, 14}, {4, 21}, {5, 0}, {6, 1}, {7, 10}};
    for (const auto& run : runs) {
        const bool copyModule = run.routine == 5 || run.routine == 6;
        std::vector<int> stations(32);
        std::iota(stations.begin(), stations.end(), 1);
        VirtualDrive drive(DriveSeries::Orca, stations);
        VirtualCopyModule module;
        const std::string& portPath = copyModule ? module.PortPath() : drive.PortPath();
        orca::CDriveLink link;
        link.m_pPort = std::make_unique<CDriveSerial>();
        CDriveSerial limited(CDriveSerial::ReadLimit::Max160);
        CDriveSerial& port = run.routine == 7 ? limited : *link.m_pPort;
        Check(port.InitComm(QString::fromStdString(portPath), 9600, 8, 0, 1.0), "the virtual line opens");
        Check(RunSerialRoutine(run.routine, run.arg, link, limited), "a routine passes against the virtual drive");
        Write("corpus/serialreply", QStringLiteral("routine%1-%2.bin").arg(run.routine).arg(run.arg),
              ReplySeed(run.routine, run.arg, copyModule ? module.Log() : drive.Log()));
    }
}

// The register runs and the Lynx group transfers against the virtual drive.
void RunReplySeeds()
{
    {
        VirtualDrive drive(DriveSeries::Orca, {1});
        CDriveSerial port;
        Check(port.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0), "the virtual line opens");
        std::vector<std::uint16_t> words;
        const std::vector<std::uint16_t> values(4, 0x0102);
        const struct {
            int routine, arg;
            std::function<int()> run;
        } runs[] = {
            {0, 11, [&] { return ReadRegisterRun(port, 1, 0x2520, 12, SendPause::None, &words); }},
            {1, 3, [&] { return WriteRegisterRun(port, 1, 0x0500, values, SendPause::None); }},
            {2, 1, [&] { return WriteRegister(port, 1, 0x2000, 1, SendPause::None); }},
        };
        for (const auto& run : runs) {
            drive.ClearLog();
            Check(run.run() == ERR_NONE, "a register run passes against the virtual drive");
            Write("corpus/registerruns", QStringLiteral("routine%1-%2.bin").arg(run.routine).arg(run.arg),
                  ReplySeed(run.routine, run.arg, drive.Log()));
        }
    }
    VirtualDrive drive(DriveSeries::Lynx, {1});
    CDriveSerial port(CDriveSerial::ReadLimit::Max160);
    Check(port.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0), "the virtual line opens");
    lynx::CLynxDoc doc(QStringLiteral(LYNX_APP_DIR), 1205, 0);
    for (const int group : {0, 5, 15}) {
        drive.ClearLog();
        std::vector<QString> values;
        QString error;
        Check(lynx::ReadGroupFromDrive(port, 1, group, &values, &error) == 1, "a Lynx group reads");
        Write("corpus/lynxgroupreplies", QStringLiteral("read-%1.bin").arg(group), ReplySeed(0, group, drive.Log()));
    }
    drive.ClearLog();
    std::vector<QString> values;
    for (const ParamEntry& entry : doc.m_Params[5].entries)
        values.push_back(entry.value);
    QString error;
    Check(lynx::WriteGroupToDrive(port, 1, 5, values, &error) == 1, "a Lynx group writes");
    Write("corpus/lynxgroupreplies", QStringLiteral("write-5.bin"), ReplySeed(1, 5, drive.Log()));
}

// The virtual drive's input: requests alone, after noise and a request cut
// short, the line falling quiet after them.
void FramingSeeds()
{
    BYTE read[8];
    BuildModbusRequest(1, 0x03, 0x2520, 2, read);
    const QByteArray readBytes(reinterpret_cast<const char*>(read), 8);
    const std::vector<std::uint16_t> values {1, 2, 3};
    const std::vector<BYTE> write = RegisterRunFrame(1, 0x0500, values);
    const QByteArray writeBytes(reinterpret_cast<const char*>(write.data()), qsizetype(write.size()));
    Write("corpus/requestframing", "requests.bin", QByteArray(1, '\x05') + readBytes + writeBytes + readBytes);
    Write("corpus/requestframing", "noise-then-request.bin",
          QByteArray(1, '\x2a') + QByteArray::fromHex("ff0010fa0001") + readBytes.left(5) + writeBytes);
}

// The ladder program of the project seeds and its blocks as the registers
// an upload reads; the records of a new document.
void LadderSeeds()
{
    LadderProgram program;
    program.InitFunctionBlockDefaults();
    const char* lines[] = {"I01-m0F-t03-\x07Q01", "i02-D00---- \x07T01", "----C02-G08-\xe2M0F", "            \x07S02"};
    for (int k = 0; k < 4; ++k)
        std::memcpy(program.m_Program[size_t(k)].data(), lines[k], 16);
    program.m_Program[1][3] = 3; // a link from line 2 down to line 3
    program.m_Program[2][3] = 13;
    QByteArray seed(1, '\0');
    for (int b = 0; b < kLadderBlocks; ++b) {
        LadderBlock block {};
        Check(EncodeLadderBlock(program, b, 8, &block, nullptr), "the seed program encodes");
        seed.append(reinterpret_cast<const char*>(block.data()), kLadderBlockBytes);
    }
    seed.append('\0');
    for (const BlockTable& table : kBlockTables) {
        for (int n = 1; n <= table.count; ++n) {
            EncodedBlock encoded;
            Check(EncodeBlock(table.kind, BlockRecord(program, table.kind, n), BlockLimits {8, {}}, &encoded, nullptr),
                  "a record encodes");
            encoded.data.resize(size_t(2 * table.stride), 0);
            seed.append(reinterpret_cast<const char*>(encoded.data.data()), qsizetype(encoded.data.size()));
        }
    }
    Write("corpus/laddercodec", "program.bin", seed);
    // What once made an upload differ from its download.
    QByteArray linkDown(1 + kLadderBlocks * kLadderBlockBytes, '\0');
    linkDown[1 + 19 * kLadderBlockBytes + 16] = char(0x80);
    Write("reproducers/laddercodec", "accept-link-below-line-80.bin", linkDown);
    QByteArray unusedInput = seed;
    const qsizetype timer1 = 1 + kLadderBlocks * kLadderBlockBytes + 1;
    unusedInput[timer1] = 0x01; // mode 1: no input on the wire
    unusedInput[timer1 + 1] = char(0xFF);
    Write("reproducers/laddercodec", "accept-timer-mode-1-unused-input-byte.bin", unusedInput);
}

void WrenSeeds()
{
    const QString scratch = ScratchFolder();
    ParamTable shipped;
    Check(ReadParamDataFile(QStringLiteral(WREN_APP_DIR "/PARAM.DAT"), &shipped, HelpWithoutStar::Empty), "Wren data");
    QByteArray bytes;
    wren::EncodeError error;
    Check(wren::EncodeProjectFile(QStringLiteral("Wren-2P2-H"), shipped, &bytes, &error), "a Wren project saves");
    Write("corpus/wrenprojectfile", "new.wnp", bytes);
    shipped[1].entries[1].value = QStringLiteral("50.5");
    Check(wren::EncodeProjectFile(QString::fromUtf8("水泵"), shipped, &bytes, &error), "a filled Wren project saves");
    Write("corpus/wrenprojectfile", "filled.wnp", bytes);

    // In the Wren tool's texts, as its import reads them.
    Setup(QStringLiteral(WREN_APP_DIR "/ResDll.rcc"));
    Check(WrenExport(WrenSmallTable(), scratch + QStringLiteral("/w.csv"), true, kSeedTime), "the Wren CSV export");
    Setup();
    Write("corpus/wrencsvimport", "small.csv", ReadFile(scratch + QStringLiteral("/w.csv")));
    Check(WrenExport(WrenSmallTable(), scratch + QStringLiteral("/w.xlsx"), false), "the Wren workbook export");
    Write("corpus/wrenworkbookimport", "small.xlsx", ReadFile(scratch + QStringLiteral("/w.xlsx")));
    Write("corpus/wrenworkbookimport", "small-resaved.xlsx",
          ZipOf(ResavedBySpreadsheet(ReadFile(scratch + QStringLiteral("/w.xlsx")))));
}

void ListSeeds()
{
    Write("corpus/lynxdatafiles", "param-two-groups.dat", Excerpt(ReadFile(QStringLiteral(LYNX_APP_DIR "/PARAM.DAT")), 2, '#'));
    Write("corpus/wrendatafiles", "param-two-groups.dat", Excerpt(ReadFile(QStringLiteral(WREN_APP_DIR "/PARAM.DAT")), 2, '#'));
    const std::pair<const char*, QString> lists[] = {{"orca.spe", QStringLiteral(ORCA_APP_DIR "/Orca.spe")},
                                                    {"lynx.spe", QStringLiteral(LYNX_APP_DIR "/Lynx.SPE")},
                                                    {"wren.spe", QStringLiteral(WREN_APP_DIR "/Wren.SPE")}};
    for (const auto& [name, path] : lists)
        Write("corpus/modellists", QString::fromLatin1(name), Excerpt(ReadFile(path), 3, ':'));
}

void ComFileSeeds()
{
    const QString folder = ScratchFolder() + QStringLiteral("/kiv");
    QDir().mkpath(folder);
    kiv::CKivApp app(folder);
    app.m_strPort = QStringLiteral("/dev/ttyUSB0");
    app.m_nBaud = 19200;
    app.m_nDataBits = 7;
    app.m_nParity = 2;
    app.m_nStation = 12;
    app.m_nFreqIndex = -1;
    app.SaveComFile();
    Write("corpus/comfile", "linked.ini", ReadFile(folder + QStringLiteral("/comfile.ini")));
}

// The graph of the seeds: two samples of two channels.
GraphData TwoSamples()
{
    GraphData data;
    data.item = {"Output Freq.", "Output Current", "NONE", "NONE"};
    data.minText = {"0.00", "0", "0.00", "0.00"};
    data.maxText = {"60", "20.5", "10.00", "10.00"};
    data.AddRow(37925.37, {"50.00", "4.0", "0.0", "0.0"});
    data.AddRow(37925.47, {"50.10", "4.1", "0.0", "0.0"});
    return data;
}

void GraphSeeds()
{
    const GraphData data = TwoSamples();
    Write("corpus/graphcsvimport", "two-rows.csv", CCsvFile::LinesBytes(GraphCsvLines(data)));
    const QString path = ScratchFolder() + QStringLiteral("/g.xlsx");
    WorkbookWriter book(path);
    WriteGraphSheet(book, data);
    Check(book.Save(), "the graph workbook export");
    Write("corpus/graphworkbookimport", "two-rows.xlsx", ReadFile(path));
    // Names of control characters and of a text that reads as an escape,
    // saved again by a spreadsheet program.
    GraphData named = data;
    named.item = {"A\x01" "B", "line\r\nend", "_x0041_", "NONE"};
    WorkbookWriter namedBook(path);
    WriteGraphSheet(namedBook, named);
    Check(namedBook.Save(), "the graph workbook export");
    Write("corpus/graphworkbookimport", "two-rows-resaved.xlsx", ZipOf(ResavedBySpreadsheet(ReadFile(path))));
}

// Seeds are the same apart from time stamps: those of a workbook's parts
// and its creation time.
bool SameSeed(const QString& name, const QByteArray& a, const QByteArray& b)
{
    if (!name.endsWith(QStringLiteral(".xlsx")) || a == b)
        return a == b;
    static const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ"));
    auto parts = [](const QByteArray& bytes) {
        auto found = ReadZipParts(bytes);
        for (auto& [part, data] : found)
            if (part == "docProps/core.xml")
                data = QString::fromUtf8(data).replace(stamp, QStringLiteral("stamp")).toUtf8();
        return found;
    };
    const auto partsA = parts(a);
    return !partsA.empty() && partsA == parts(b);
}

// The smallest compound document (the header, the directory in sector 0,
// the allocation table in sector 1) with a root entry that claims a name of
// 65,535 bytes: the .xls library reads that far past its name buffer.
QByteArray HugeDirectoryName()
{
    QByteArray file(1536, '\0');
    auto put32 = [&](qsizetype at, std::uint32_t v) { qToLittleEndian(v, file.data() + at); };
    auto put16 = [&](qsizetype at, std::uint16_t v) { qToLittleEndian(v, file.data() + at); };
    file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    put16(0x18, 0x3E);
    put16(0x1A, 3);
    put16(0x1C, 0xFFFE);
    put16(0x1E, 9);
    put16(0x20, 6);
    put32(0x2C, 1);          // one allocation-table sector: sector 1
    put32(0x30, 0);          // the directory: sector 0
    put32(0x38, 4096);
    put32(0x3C, 0xFFFFFFFE);
    put32(0x44, 0xFFFFFFFE);
    for (int i = 0; i < 109; ++i)
        put32(0x4C + 4 * i, i == 0 ? 1 : 0xFFFFFFFF);
    const QString root = QStringLiteral("Root Entry");
    std::memcpy(file.data() + 512, root.utf16(), size_t(root.size()) * 2);
    put16(512 + 0x40, 0xFFFF);
    file[512 + 0x42] = 5;
    for (qsizetype link : {0x44, 0x48, 0x4C})
        put32(512 + link, 0xFFFFFFFF);
    put32(512 + 0x74, 0xFFFFFFFE);
    put32(1024, 0xFFFFFFFE);
    put32(1028, 0xFFFFFFFD);
    return file;
}

// Sheets Group0 to Group<count - 1> of one part.
QByteArray GroupSheetsOfOnePart(int count)
{
    QByteArray sheets;
    for (int g = 0; g < count; ++g)
        sheets += "<sheet name=\"Group" + QByteArray::number(g) + "\" r:id=\"s\"/>";
    return sheets;
}

// An .xlsx whose one sheet part of some size (rows of a number cell) is
// listed as four sheets.
QByteArray OnePartAsFourSheets(qsizetype sheetBytes)
{
    const QByteArray row = "<row><c><v>1</v></c></row>";
    auto parts = WorkbookParts(GroupSheetsOfOnePart(4), WorkbookRelationship("s", "worksheet", "sheet.xml"));
    parts.emplace_back("xl/sheet.xml",
                       "<worksheet><sheetData>" + row.repeated(sheetBytes / row.size()) + "</sheetData></worksheet>");
    return ZipOf(parts);
}

// A parameter workbook of a few KB: one shared string of two million
// characters, named by the 3,968 cells of rows 3 to 64 of 64 columns of
// the sheets Group0 to Group29.
QByteArray ParamTextSharedByCells()
{
    auto parts = WorkbookParts(GroupSheetsOfOnePart(30), WorkbookRelationship("s", "worksheet", "sheet.xml")
                                                             + WorkbookRelationship("t", "sharedStrings", "strings.xml"));
    parts.emplace_back("xl/strings.xml", "<sst><si><t>" + QByteArray(2097083, '0') + "</t></si></sst>");
    QByteArray rows;
    for (int r = 3; r <= 64; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\">" + QByteArray("<c t=\"s\"><v>0</v></c>").repeated(64) + "</row>";
    parts.emplace_back("xl/sheet.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>");
    return ZipOf(parts);
}

// A graph workbook of a header and five samples, then what follows them in
// its sheet (and its shared strings, when given), packed by method: many
// megabytes of work from a few KB.
QByteArray GraphSamplesThen(const QByteArray& after, const QByteArray& sharedStrings, zip_int32_t method)
{
    QByteArray rels = WorkbookRelationship("s", "worksheet", "sheet.xml");
    if (!sharedStrings.isEmpty())
        rels += WorkbookRelationship("t", "sharedStrings", "strings.xml");
    auto parts = WorkbookParts("<sheet name=\"GraphData\" r:id=\"s\"/>", rels);
    if (!sharedStrings.isEmpty())
        parts.emplace_back("xl/strings.xml", "<sst>" + sharedStrings + "</sst>");
    QByteArray rows = "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>A</t></is></c></row>"
                      "<row r=\"2\"><c r=\"B2\"><v>0</v></c><c><v>0</v></c><c><v>0</v></c><c><v>0</v></c></row>"
                      "<row r=\"3\"><c r=\"B3\"><v>9</v></c><c><v>9</v></c><c><v>9</v></c><c><v>9</v></c></row>";
    for (int r = 4; r < 9; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"B" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    parts.emplace_back("xl/sheet.xml", "<worksheet><sheetData>" + rows + after + "</sheetData></worksheet>");
    return ZipOf(parts, method);
}

// The graph workbooks of a few KB that asked for seconds or gigabytes:
// junk of some size after the samples, packed by bzip2 (which no
// workbook's writer uses) and deflated as far as it goes.
void GraphWorkbooksOfJunk(qsizetype bytes, zip_int32_t method, const QString& packing)
{
    const QByteArray emptyCells = "<row>" + QByteArray("<c/>").repeated(16384) + "</row>";
    const QByteArray spacedCells = "<row>" + (QByteArray(65536, ' ') + "<c/>").repeated(16) + "</row>";
    const struct {
        const char* name;
        QByteArray after;
        QByteArray sharedStrings;
    } files[] = {
        {"nesting", QByteArray("<a>").repeated(bytes / 3), {}},
        {"whitespace-between-tokens", spacedCells.repeated(bytes / spacedCells.size()), {}},
        {"rows-of-empty-cells", emptyCells.repeated(bytes / emptyCells.size()), {}},
        {"one-character-shared-strings", {}, QByteArray("<si><t>1</t></si>").repeated(bytes / 16)},
    };
    for (const auto& file : files)
        Write("reproducers/graphworkbookimport",
              QStringLiteral("refuse-%1-%2.xlsx").arg(QString::fromLatin1(file.name), packing),
              GraphSamplesThen(file.after, file.sharedStrings, method));
}

// A graph workbook of a few KB whose rows' cells name one shared string:
// a text far longer than any a graph file holds, for every cell that does.
QByteArray GraphSheetSharingAText(const QByteArray& rows, const QByteArray& text)
{
    auto parts = WorkbookParts("<sheet name=\"GraphData\" r:id=\"s\"/>",
                               WorkbookRelationship("s", "worksheet", "sheet.xml")
                                   + WorkbookRelationship("t", "sharedStrings", "strings.xml"));
    parts.emplace_back("xl/strings.xml", "<sst><si><t>" + text + "</t></si></sst>");
    const QByteArray range = "<row r=\"2\"><c r=\"B2\"><v>0</v></c><c><v>0</v></c><c><v>0</v></c><c><v>0</v></c></row>"
                             "<row r=\"3\"><c r=\"B3\"><v>9</v></c><c><v>9</v></c><c><v>9</v></c><c><v>9</v></c></row>";
    parts.emplace_back("xl/sheet.xml", "<worksheet><sheetData>" + rows + range + "</sheetData></worksheet>");
    return ZipOf(parts);
}

QByteArray SharedCells(int row)
{
    QByteArray cells;
    for (const char column : {'B', 'C', 'D', 'E'})
        cells += QByteArray("<c r=\"") + column + QByteArray::number(row) + "\" t=\"s\"><v>0</v></c>";
    return "<row r=\"" + QByteArray::number(row) + "\">" + cells + "</row>";
}

// A graph workbook of a few KB whose one cell in the sheet's last row makes
// it more samples than a graph file may hold.
QByteArray GraphSampleInTheLastRow()
{
    const QString path = ScratchFolder() + QStringLiteral("/bomb.xlsx");
    WorkbookWriter book(path);
    book.AddSheet(kGraphSheetName);
    for (int c = 2; c <= 5; ++c)
        book.SetText(3, c, QStringLiteral("10"));
    book.SetText(Workbook::kMaxRow, 1, QStringLiteral("0"));
    Check(book.Save(), "the graph bomb");
    return ReadFile(path);
}

// A graph CSV file of a few KB whose first channel's name is 10,000
// characters long.
QByteArray GraphCsvWithALongName()
{
    GraphData data;
    data.item = {QString(10000, u'W'), "NONE", "NONE", "NONE"};
    data.minText = {"0", "0", "0", "0"};
    data.maxText = {"10", "10", "10", "10"};
    for (int i = 0; i < 5; ++i)
        data.AddRow(36000 + i, {"1", "2", "3", "4"});
    return CCsvFile::LinesBytes(GraphCsvLines(data));
}

// The archive with one part changed by edit, packed again.
QByteArray WithPart(const QByteArray& archive, const QByteArray& name, const std::function<QByteArray(const QByteArray&)>& edit)
{
    ZipParts parts;
    for (const auto& [part, data] : ReadZipParts(archive))
        parts.emplace_back(part, part == name ? edit(data) : data);
    return ZipOf(parts);
}

// " a0=\"\" a1=\"\" ..." or " xmlns:p0=\"u\" ...": count attributes of distinct names.
QByteArray Attributes(const QByteArray& name, const QByteArray& value, int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += ' ' + name + QByteArray::number(i) + "=\"" + value + '"';
    return list;
}

QByteArray WithRegExpReplaced(QByteArray text, const char* pattern, const QByteArray& by)
{
    const QString replaced = QString::fromUtf8(text).replace(QRegularExpression(QString::fromLatin1(pattern)), QString::fromUtf8(by));
    Check(replaced.toUtf8() != text, "a part changed");
    return replaced.toUtf8();
}

// The workbooks whose one element or token held an import for seconds, or
// whose number text, cut, read as another: the parameter export of the
// small project (read whole) and a graph export (read as it unpacks).
void WorkbooksOfLongTokens()
{
    const QString path = ScratchFolder() + QStringLiteral("/tokens.xlsx");
    Check(orca::ExportParamsWorkbook(*SmallProject(), path), "the workbook export");
    const QByteArray params = ReadFile(path);
    WorkbookWriter graphBook(path);
    WriteGraphSheet(graphBook, TwoSamples());
    Check(graphBook.Save(), "the graph workbook export");
    const QByteArray graph = ReadFile(path);
    const QByteArray sheet = "xl/worksheets/sheet1.xml";
    const auto withRows = [](int from, int count) {
        QByteArray rows;
        for (int r = from; r < from + count; ++r)
            rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"B" + QByteArray::number(r)
                    + "\"><v>1</v></c><c><v>2</v></c><c><v>3</v></c><c><v>4</v></c></row>";
        return rows;
    };
    // Many namespaces declared after the sheet's own, and rows that each look them up.
    const auto declaringBeforeRows = [](int declarations, const QByteArray& rows) {
        return [=](const QByteArray& xml) {
            return WithRegExpReplaced(xml, "(<worksheet[^>]*)>", "\\1" + Attributes("xmlns:p", "u", declarations) + '>')
                .replace("</sheetData>", rows + "</sheetData>");
        };
    };
    const auto rowAttributes = [](const QByteArray& xml) {
        return QByteArray(xml).replace("<row r=\"3\"", "<row r=\"3\"" + Attributes("a", "", 100000));
    };
    // The sheet in EBCDIC after a declaration that names it: the XML
    // reader reads the row's 100,000 attributes, in which no byte is '='.
    const auto attributesInEbcdic = [&rowAttributes](const QByteArray& xml) {
        const qsizetype declarationEnd = xml.indexOf("?>") + 2;
        const QByteArray declaration = xml.left(declarationEnd);
        QStringEncoder ebcdic("IBM037");
        Check(ebcdic.isValid() && declaration.contains("encoding=\"UTF-8\""), "an EBCDIC sheet");
        return QByteArray(declaration).replace("UTF-8", "IBM037")
               + QByteArray(ebcdic(QString::fromUtf8(rowAttributes(xml).mid(declarationEnd))));
    };
    // A document type of 30,000 attribute lists: the XML reader's work
    // grows with the square of their count.
    const auto attributeLists = [](const QByteArray& xml) {
        QByteArray lists;
        for (int i = 0; i < 30000; ++i)
            lists += "<!ATTLIST c a" + QByteArray::number(i) + " CDATA \"\">";
        return QByteArray(xml).insert(xml.indexOf("?>") + 2, "<!DOCTYPE worksheet [" + lists + "]>");
    };
    const auto valueCell = [](const char* cell, const QByteArray& value) {
        return [=](const QByteArray& xml) {
            return WithRegExpReplaced(xml, QByteArray("<c r=\"") + cell + "\"[^>]*><is><t>[^<]*</t></is></c>",
                                      QByteArray("<c r=\"") + cell + "\"><v>" + value + "</v></c>");
        };
    };
    Write("reproducers/xlsximport", "refuse-row-of-100000-attributes.xlsx", WithPart(params, sheet, rowAttributes));
    Write("reproducers/xlsximport", "refuse-row-of-100000-attributes-in-ebcdic.xlsx",
          WithPart(params, sheet, attributesInEbcdic));
    Write("reproducers/xlsximport", "refuse-30000-attribute-lists.xlsx", WithPart(params, sheet, attributeLists));
    Write("reproducers/xlsximport", "refuse-45000-namespaces-then-25000-rows.xlsx",
          WithPart(params, sheet, declaringBeforeRows(45000, QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row>").repeated(25000))));
    Write("reproducers/xlsximport", "refuse-value-of-300-zeros-then-2.xlsx",
          WithPart(params, sheet, valueCell("C3", QByteArray(300, '0') + '2')));
    Write("reproducers/xlsximport", "refuse-value-1.0e3-of-260-zeros.xlsx",
          WithPart(params, sheet, valueCell("C3", "1." + QByteArray(260, '0') + "E+3")));
    Write("reproducers/graphworkbookimport", "refuse-row-of-100000-attributes.xlsx", WithPart(graph, sheet, rowAttributes));
    Write("reproducers/graphworkbookimport", "refuse-row-of-100000-attributes-in-ebcdic.xlsx",
          WithPart(graph, sheet, attributesInEbcdic));
    Write("reproducers/graphworkbookimport", "refuse-30000-attribute-lists.xlsx", WithPart(graph, sheet, attributeLists));
    Write("reproducers/graphworkbookimport", "refuse-30000-namespaces-then-20000-rows.xlsx",
          WithPart(graph, sheet, declaringBeforeRows(30000, withRows(6, 20000))));
    Write("reproducers/graphworkbookimport", "refuse-sample-5.0e3-of-45-characters.xlsx",
          WithPart(graph, sheet, valueCell("B4", "5." + QByteArray(40, '0') + "E+3")));
    Write("reproducers/graphworkbookimport", "refuse-sample-of-41-zeros-then-7.xlsx",
          WithPart(graph, sheet, valueCell("B4", QByteArray(41, '0') + '7')));
}

// CSV files of one line of commas as large as a parameter file may be, a
// short sample line, and the empty line an editor adds at the end.
void CsvFilesOfBadLines()
{
    const QByteArray commas((4 << 20) - 4096, ',');
    const QString path = ScratchFolder() + QStringLiteral("/lines.csv");
    Check(orca::ExportParamsCsv(*SmallProject(), kSeedModelIndex, path, kSeedTime), "the CSV export");
    const QByteArray params = ReadFile(path);
    const qsizetype dataLines = params.indexOf("00-00");
    Write("reproducers/csvimport", "refuse-4mb-line-of-commas.csv", params.left(dataLines) + commas);
    Write("reproducers/csvimport", "accept-empty-line-at-the-end.csv", params + "\r\n");
    std::vector<QString> lines = GraphCsvLines(TwoSamples());
    Write("reproducers/graphcsvimport", "accept-empty-line-at-the-end.csv", CCsvFile::LinesBytes(lines) + "\r\n");
    Write("reproducers/graphcsvimport", "refuse-4mb-line-of-commas.csv",
          CCsvFile::LinesBytes({lines[0], lines[1], lines[2]}) + commas);
    lines[3] = lines[3].section(u',', 0, 4);
    Write("reproducers/graphcsvimport", "refuse-short-sample-line.csv", CCsvFile::LinesBytes(lines));
}

void HostileFiles()
{
    Write("reproducers/xlsimport", "refuse-huge-directory-name.xls", HugeDirectoryName());
    Write("reproducers/xlsximport", "refuse-16mb-part-as-four-sheets.xlsx", OnePartAsFourSheets(qsizetype(16) << 20));
    Write("reproducers/xlsximport", "part-under-the-limit-as-four-sheets.xlsx", OnePartAsFourSheets(qsizetype(2000) << 10));
    Write("reproducers/graphworkbookimport", "refuse-sample-in-the-last-row.xlsx", GraphSampleInTheLastRow());
    // Texts no graph file holds, shared by many cells: four names of
    // 524,000 characters, samples of 2,000,000 digits.
    Write("reproducers/graphworkbookimport", "refuse-long-shared-name.xlsx",
          GraphSheetSharingAText(SharedCells(1), QByteArray(524000, 'W')));
    QByteArray samples;
    for (int row = 4; row < 200; ++row)
        samples += SharedCells(row);
    Write("reproducers/graphworkbookimport", "refuse-long-shared-number.xlsx",
          GraphSheetSharingAText(samples, QByteArray(2000000, '1')));
    GraphWorkbooksOfJunk(qsizetype(2) << 20, ZIP_CM_BZIP2, QStringLiteral("bzip2"));
    GraphWorkbooksOfJunk(qsizetype(16) << 20, ZIP_CM_DEFLATE, QStringLiteral("deflated"));
    Write("reproducers/xlsximport", "refuse-text-shared-by-4000-cells.xlsx", ParamTextSharedByCells());
    Write("reproducers/graphcsvimport", "refuse-long-name.csv", GraphCsvWithALongName());
    WorkbooksOfLongTokens();
    CsvFilesOfBadLines();
    // A project cut before its print title, and one of a version to come:
    // neither is a file of the layout without a version byte.
    ParamTable values;
    const QByteArray filled = FilledProject(&values);
    ParamTable lynxValues;
    const QByteArray lynxFilled = LynxProject(true, &lynxValues);
    Write("reproducers/projectfile", "refuse-without-print-title.ocp", filled.left(filled.size() - PrintTitle::kSize));
    Write("reproducers/projectfile", "refuse-version-9.ocp", QByteArray(filled).replace(1, 1, "\x09"));
    // Value texts no page holds, and a file of NUL bytes.
    const struct {
        const char* folder;
        const char* extension;
        QByteArray file;
        ParamTable values;
        qsizetype trailerBytes;
    } projects[] = {
        {"reproducers/projectfile", "ocp", filled, values, PrintTitle::kSize}, // the print title last
        {"reproducers/lynxprojectfile", "lxp", lynxFilled, lynxValues, 0},
    };
    for (const auto& p : projects) {
        const QString folder = QString::fromLatin1(p.folder);
        const QString extension = QString::fromLatin1(p.extension);
        Write(folder, "refuse-ff-values." + extension, WithValueTextsOf(p.file, p.values, p.trailerBytes, '\xff'));
        Write(folder, "refuse-nul-values." + extension, WithValueTextsOf(p.file, p.values, p.trailerBytes, '\0'));
        Write(folder, "refuse-nul." + extension, QByteArray(p.file.size(), '\0'));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 3 && QByteArray(argv[1]) == "--check")) {
        std::fprintf(stderr, "usage: %s [--check] <source>/fuzz\n", argv[0]);
        return 2;
    }
    g_check = argc == 3 && QByteArray(argv[1]) == "--check";
    g_root = QString::fromLocal8Bit(argv[argc - 1]);
    Setup();
    ProjectSeeds();
    LynxProjectSeeds();
    DataFileSeeds();
    ImportSeeds(g_root);
    HandOverSeeds();
    ComFileSeeds();
    SerialSeeds();
    RunReplySeeds();
    FramingSeeds();
    LadderSeeds();
    WrenSeeds();
    ListSeeds();
    GraphSeeds();
    HostileFiles();
    if (g_check)
        CheckNoStaleSeeds();
    return g_differing == 0 ? 0 : 1;
}
