// Writes the fuzz targets' seeds with the tool's own writers (and records
// the virtual drive's replies), and the hostile files the readers must
// refuse. Run from the build: fuzz/fuzz_seeds <source>/fuzz
#include "fuzz/fuzzsupport.h"
#include "fuzz/serialroutines.h"

#include "common/handover.h"
#include "lynx/lynxdoc.h"
#include "orca/paramexport.h"
#include "testing/virtualcopymodule.h"
#include "testing/virtualdrive.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <numeric>

#include <zip.h>

using namespace fuzz;

namespace {

QString g_root;

void Write(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_root + u'/' + target;
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "a seed written");
    std::printf("%s/%s: %lld bytes\n", qPrintable(target), qPrintable(name), static_cast<long long>(bytes.size()));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "a file to copy opens");
    return file.readAll();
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

void ProjectSeeds()
{
    auto doc = ShippedProject();
    Write("corpus/projectfile", "new.ocp", SavedBytes(*doc, 36));
    doc->m_nLadderHeader = 5;
    std::memcpy(doc->m_Program[0].data(), "I01-m0F-t03-\x07Q01", 16);
    doc->m_RowKind[0] = 1;
    doc->m_pElemNote->AddList(SYM_Q)->SetSymbol(1, QString::fromUtf8("水泵"));
    std::memcpy(doc->m_RungComments[0][0].data(), "pump", 4);
    doc->m_Params[0].entries[6].value = QStringLiteral("123456.78");
    doc->m_PrintTitle.SetText(PrintTitle::Title, QString::fromUtf8("传送带"));
    Write("corpus/projectfile", "filled.ocp", SavedBytes(*doc, 12));
}

void LynxProjectSeeds()
{
    const QString path = ScratchFolder() + QStringLiteral("/p.lxp");
    lynx::CLynxDoc doc(QStringLiteral(LYNX_APP_DIR), 1205, 0);
    doc.OnNewDocument();
    Check(doc.WriteProjectFile(path, 1205, 0), "a new Lynx project saves");
    Write("corpus/lynxprojectfile", "new.lxp", ReadFile(path));
    std::memcpy(doc.m_Program[0].data(), "I01-m0F-t03-\x07Q01", 16);
    doc.m_RowKind[0] = 1;
    doc.m_pElemNote->AddList(SYM_Q)->SetSymbol(1, QString::fromUtf8("水泵"));
    std::memcpy(doc.m_RungComments[0][0].data(), "pump", 4);
    doc.m_Params[0].entries[1].value = QStringLiteral("12.5");
    doc.m_PrintTitle.SetText(PrintTitle::Title, QString::fromUtf8("传送带"));
    Check(doc.WriteProjectFile(path, 425, 1), "a filled Lynx project saves");
    Write("corpus/lynxprojectfile", "filled.lxp", ReadFile(path));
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
    Check(orca::ExportParamsCsv(*doc, 36, scratch + QStringLiteral("/p.csv")), "the CSV export");
    Write("corpus/csvimport", "small.csv", ReadFile(scratch + QStringLiteral("/p.csv")));
    Check(orca::ExportParamsWorkbook(*doc, scratch + QStringLiteral("/p.xlsx")), "the workbook export");
    Write("corpus/xlsximport", "small.xlsx", ReadFile(scratch + QStringLiteral("/p.xlsx")));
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

// Each routine against the virtual drive or copy module; its replies, CRC
// left to the target's responder, become the seed.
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
        QByteArray seed;
        seed.append(char(run.routine)).append(char(run.arg));
        for (const auto& entry : copyModule ? module.Log() : drive.Log()) {
            const std::size_t length = entry.reply.size() - 2;
            Check(entry.reply.size() >= 2 && length < 0x80, "a reply fits a seed record");
            seed.append(char(0x80 | length)).append(reinterpret_cast<const char*>(entry.reply.data()), qsizetype(length));
        }
        Write("corpus/serialreply", QStringLiteral("routine%1-%2.bin").arg(run.routine).arg(run.arg), seed);
    }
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

// An .xlsx whose one sheet part of some size (rows of a number cell) is
// listed as four sheets.
QByteArray OnePartAsFourSheets(qsizetype sheetBytes)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray row = "<row><c><v>1</v></c></row>";
    const QByteArray sheet = "<worksheet><sheetData>" + row.repeated(sheetBytes / row.size()) + "</sheetData></worksheet>";
    QByteArray sheets;
    for (int g = 0; g < 4; ++g)
        sheets += "<sheet name=\"Group" + QByteArray::number(g) + "\" r:id=\"s\"/>";
    const std::pair<const char*, QByteArray> parts[] = {
        {"_rels/.rels", "<Relationships><Relationship Id=\"a\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                        "</Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns:r=\"" + rel + "\"><sheets>" + sheets + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"s\" Type=\"" + rel
                                           + "/worksheet\" Target=\"sheet.xml\"/></Relationships>"},
        {"xl/sheet.xml", sheet},
    };
    const QString path = ScratchFolder() + QStringLiteral("/bomb.xlsx");
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    Check(archive != nullptr, "a zip archive");
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
        Check(index >= 0 && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) == 0, "a part added");
    }
    Check(zip_close(archive) == 0, "the archive closed");
    return ReadFile(path);
}

void HostileFiles()
{
    Write("reproducers/xlsimport", "refuse-huge-directory-name.xls", HugeDirectoryName());
    Write("reproducers/xlsximport", "refuse-16mb-part-as-four-sheets.xlsx", OnePartAsFourSheets(qsizetype(16) << 20));
    Write("reproducers/xlsximport", "part-under-the-limit-as-four-sheets.xlsx", OnePartAsFourSheets(qsizetype(2000) << 10));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <source>/fuzz\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    Setup();
    ProjectSeeds();
    LynxProjectSeeds();
    DataFileSeeds();
    ImportSeeds(g_root);
    HandOverSeeds();
    SerialSeeds();
    HostileFiles();
    return 0;
}
