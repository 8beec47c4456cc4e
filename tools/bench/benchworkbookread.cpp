// bench-workbook-read: the graph import's work on workbooks it may be given,
// written into DIR: a graph export of SAMPLES samples (20,000 unless given)
// as a spreadsheet program saves it again with formula columns added, the
// same of an export of zeros, and graph sheets of about a megabyte with
// value cells beside the samples, packed near the densest the reader takes. Prints each file's packed and unpacked size, the import's outcome
// and its time (wall and processor).
//   bench-workbook-read DIR [SAMPLES]
#include "benchrecording.h"
#include "monitor/graphdatafile.h"
#include "platform/workbook.h"
#include "platform/workbookwriter.h"
#include "testing/spreadsheetresave.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <chrono>
#include <ctime>

namespace {

double CpuSeconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

qint64 Unpacked(const ZipParts& parts)
{
    qint64 bytes = 0;
    for (const auto& part : parts)
        bytes += part.second.size();
    return bytes;
}

ZipParts ZipPartsOf(const QByteArray& archive)
{
    ZipParts parts;
    for (const auto& [name, bytes] : ReadZipParts(archive))
        parts.emplace_back(name, bytes);
    return parts;
}

// The export's parts with cells beside every row's: cellsPerRow value
// cells, one of each `plain` a pseudo-random number below 1000 (the others
// 0), so that the fewer random cells, the denser it packs.
ZipParts WithDenseCells(const QByteArray& archive, int cellsPerRow, int plain)
{
    ZipParts parts;
    quint32 seed = 1;
    for (const auto& [name, bytes] : ReadZipParts(archive)) {
        if (!name.startsWith("xl/worksheets/")) {
            parts.emplace_back(name, bytes);
            continue;
        }
        QByteArray sheet;
        for (const QByteArray& row : bytes.split('\n').join().split('<')) {
            if (!sheet.isEmpty() || !row.isEmpty())
                sheet += '<' + row;
            if (!row.startsWith("/row>"))
                continue;
            sheet.chop(row.size() + 1);
            for (int c = 0; c < cellsPerRow; ++c) {
                seed = seed * 1664525u + 1013904223u;
                sheet += "<c><v>" + QByteArray::number(c % plain ? 0 : int(seed >> 22)) + "</v></c>";
            }
            sheet += '<' + row;
        }
        parts.emplace_back(name, sheet);
    }
    return parts;
}

// A digest of everything the import took: the same values, the same digest.
QString Digest(const std::optional<GraphData>& data)
{
    if (!data)
        return QStringLiteral("none");
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (size_t c = 0; c < kGraphChannels; ++c) {
        hash.addData((data->item[c] + u'|' + data->minText[c] + u'|' + data->maxText[c]).toUtf8());
        for (size_t i = 0; i < data->Rows(); ++i)
            hash.addData(data->texts[c].At(i).toUtf8());
    }
    for (const double time : data->times)
        hash.addData(QByteArray::number(time, 'f', 3));
    return QString::fromLatin1(hash.result().toHex().left(12));
}

void Time(QTextStream& out, const QString& what, const QString& path, qint64 unpacked)
{
    Workbook book;
    std::optional<GraphData> data;
    GraphFileProblem problem;
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    const Workbook::Streamed read = ReadGraphWorkbook(path, book, &data, &problem);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    out << what << ": " << QFile(path).size() / 1024 << " KB packed, " << unpacked / (1024 * 1024) << " MB unpacked; "
        << (read == Workbook::Streamed::Read ? QStringLiteral("read, %1 samples (%2)").arg(data ? data->Rows() : 0).arg(Digest(data))
                                             : QStringLiteral("refused: ") + book.FailedPart() + u' ' + book.Fault())
        << QString::asprintf("; %.2f s wall, %.2f s processor\n", seconds, CpuSeconds() - cpu);
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    if (argc < 2 || argc > 3) {
        QTextStream(stderr) << "usage: bench-workbook-read DIR [SAMPLES]\n";
        return 2;
    }
    if (const QString file = QFile::decodeName(argv[1]); QFileInfo(file).isFile()) {
        QFile bytes(file);
        if (!bytes.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot read " << file << '\n';
            return 1;
        }
        Time(out, file, file, Unpacked(ZipPartsOf(bytes.readAll())));
        return 0;
    }
    const QDir dir(QFile::decodeName(argv[1]));
    const int samples = argc == 3 ? QByteArray(argv[2]).toInt() : 20000;

    GraphData data = BenchRecording(samples);
    const QString exported = dir.filePath(QStringLiteral("export.xlsx"));
    QString reason;
    WorkbookWriter writer(exported);
    WriteGraphSheet(writer, data);
    if (!writer.Save(&reason)) {
        QTextStream(stderr) << "cannot write " << exported << ": " << reason << '\n';
        return 1;
    }
    QFile file(exported);
    file.open(QIODevice::ReadOnly);
    const ZipParts resaved = ResavedBySpreadsheet(file.readAll());
    const QString resavedPath = dir.filePath(QStringLiteral("resaved.xlsx"));
    WriteZipParts(resavedPath, resaved);
    Time(out, QStringLiteral("export saved again"), resavedPath, Unpacked(resaved));

    // About a megabyte, packed about as densely as the reader takes (its
    // bound is 100 times): a short export with many value cells beside.
    data = BenchRecording(0);
    for (int i = 0; i < 20000; ++i)
        data.AddRow(36000 + i * 0.1, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    WorkbookWriter small(exported);
    WriteGraphSheet(small, data);
    small.Save(&reason);
    file.close();
    file.open(QIODevice::ReadOnly);
    const QByteArray archive = file.readAll();
    const ZipParts zeros = ResavedBySpreadsheet(archive);
    WriteZipParts(resavedPath, zeros);
    Time(out, QStringLiteral("export of zeros saved again"), resavedPath, Unpacked(zeros));
    const QString dense = dir.filePath(QStringLiteral("dense.xlsx"));
    for (const int plain : {3, 4, 5, 6, 8}) {
        int cells = 300;
        ZipParts parts = WithDenseCells(archive, cells, plain);
        WriteZipParts(dense, parts);
        cells = int(cells * 1000.0 * 1024 / double(QFile(dense).size()));
        parts = WithDenseCells(archive, cells, plain);
        WriteZipParts(dense, parts);
        Time(out, QStringLiteral("20,000 rows, %1 cells beside, 1 in %2 random").arg(cells).arg(plain), dense,
             Unpacked(parts));
    }
    return 0;
}
