#include "monitor/graphdatafile.h"

#include "common/csvfile.h"
#include "platform/atoi.h"
#include "platform/workbook.h"
#include "platform/workbookwriter.h"

#include <QImage>
#include <QtEndian>

#include <cmath>

const QString kGraphSheetName = QStringLiteral("GraphData");

namespace {

constexpr long long kHundredthsPerDay = 24LL * 3600 * 100;
constexpr long long kMsPerDay = 24LL * 3600 * 1000;
const QString kEndMark = QStringLiteral("THE END");
// The sheet's columns: index, four channels, time.
constexpr int kFirstChannelColumn = 2;
constexpr int kTimeColumn = 6;
constexpr int kFirstSampleRow = 4;

// The channel set-up refuses a Max that is not above its Min: the plot
// would have no height or stand on its head.
bool RangeIsEmpty(const GraphData& data)
{
    for (int c = 0; c < kGraphChannels; ++c)
        if (!(Atof(data.maxText[size_t(c)]) > Atof(data.minText[size_t(c)])))
            return true;
    return false;
}

constexpr size_t kHeaderLines = 3;

void AppendLE16(QByteArray& bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void AppendLE32(QByteArray& bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

} // namespace

QString GraphTimeText(double seconds)
{
    long long hundredths = std::llround(seconds * 100) % kHundredthsPerDay;
    if (hundredths < 0)
        hundredths += kHundredthsPerDay;
    const long long whole = hundredths / 100;
    return QString::asprintf("%lld:%02lld:%02lld.%02lld", whole / 3600, whole / 60 % 60, whole % 60,
                             hundredths % 100);
}

double ParseGraphTimeText(const QString& text)
{
    const qsizetype first = text.indexOf(u':');
    const qsizetype last = text.lastIndexOf(u':');
    const int hours = Atoi(first < 0 ? text : text.left(first));
    const int minutes = first < 0 ? 0 : Atoi(text.mid(first + 1, 2));
    const double secs = last < 0 ? 0.0 : Atof(text.mid(last + 1, 5));
    return secs + 60.0 * minutes + 3600.0 * hours;
}

double GraphSecondsOfDay(const QTime& time) { return time.msecsSinceStartOfDay() * 0.001; }

QTime GraphTimeOfDay(double seconds)
{
    long long ms = static_cast<long long>(std::floor(seconds * 1000 + 1e-6)) % kMsPerDay;
    if (ms < 0)
        ms += kMsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

std::vector<QString> GraphCsvLines(const GraphData& data)
{
    const auto header = [](const QString& first, const std::array<QString, kGraphChannels>& texts) {
        return CCsvFile::JoinFields({first, texts[0], texts[1], texts[2], texts[3]});
    };
    std::vector<QString> lines {header(QString(), data.item), header(QStringLiteral("Min"), data.minText),
                                header(QStringLiteral("Max"), data.maxText)};
    for (size_t i = 0; i < data.rows.size(); ++i) {
        const GraphData::Row& row = data.rows[i];
        lines.push_back(CCsvFile::JoinFields({QString::number(i), row.texts[0], row.texts[1], row.texts[2],
                                              row.texts[3], GraphTimeText(row.time)}));
    }
    return lines;
}

bool ReadGraphCsvLines(const QString& path, std::vector<QString>* lines, GraphFileProblem* problem)
{
    *problem = GraphFileProblem();
    CCsvFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > kMaxGraphCsvBytes) {
        problem->tooManySamples = true;
        return false;
    }
    const int read = file.ReadLines(*lines, kHeaderLines + kMaxGraphSamples);
    problem->tooManySamples = read < 0;
    return read > 0;
}

std::optional<GraphData> ParseGraphCsv(const std::vector<QString>& lines, GraphFileProblem* problem)
{
    *problem = GraphFileProblem();
    if (lines.size() > kHeaderLines + kMaxGraphSamples) {
        problem->tooManySamples = true;
        return std::nullopt;
    }
    GraphData data;
    std::array<std::array<QString, kGraphChannels>*, 3> headers {&data.item, &data.minText, &data.maxText};
    for (size_t h = 0; h < headers.size(); ++h) {
        std::vector<QString> fields;
        if (h < lines.size())
            CCsvFile::SplitFields(lines[h], fields);
        if (fields.size() != 1 + kGraphChannels) {
            problem->badHeader = true;
            return std::nullopt;
        }
        std::copy(fields.begin() + 1, fields.end(), headers[h]->begin());
    }
    if (RangeIsEmpty(data)) {
        problem->badHeader = true;
        return std::nullopt;
    }
    data.rows.reserve(lines.size() - kHeaderLines);
    for (size_t i = headers.size(); i < lines.size(); ++i) {
        std::vector<QString> fields;
        CCsvFile::SplitFields(lines[i], fields);
        if (fields.size() != 2 + kGraphChannels) {
            ++problem->skippedRows;
            continue;
        }
        GraphData::Row row;
        std::copy(fields.begin() + 1, fields.begin() + 1 + kGraphChannels, row.texts.begin());
        row.time = ParseGraphTimeText(fields.back());
        data.rows.push_back(row);
    }
    return data;
}

void WriteGraphSheet(WorkbookWriter& book, const GraphData& data)
{
    book.AddSheet(kGraphSheetName);
    const auto header = [&book](int row, const QString& first, const std::array<QString, kGraphChannels>& texts) {
        book.SetText(row, 1, first);
        for (int c = 0; c < kGraphChannels; ++c)
            book.SetText(row, kFirstChannelColumn + c, texts[size_t(c)]);
    };
    header(1, QStringLiteral("Index"), data.item);
    book.SetText(1, kTimeColumn, QStringLiteral("Time"));
    header(2, QStringLiteral("Min"), data.minText);
    header(3, QStringLiteral("Max"), data.maxText);
    int row = kFirstSampleRow;
    for (size_t i = 0; i < data.rows.size(); ++i, ++row) {
        header(row, QString::number(i), data.rows[i].texts);
        book.SetText(row, kTimeColumn, GraphTimeText(data.rows[i].time));
    }
    book.SetText(row, 1, kEndMark);
}

Workbook::Limits GraphWorkbookLimits()
{
    Workbook::Limits limits;
    limits.sheets = QStringList {kGraphSheetName};
    limits.columns = kTimeColumn;
    return limits;
}

std::optional<GraphData> ReadGraphSheet(const Worksheet& sheet, GraphFileProblem* problem)
{
    *problem = GraphFileProblem();
    // The cells are walked in order, not looked up row by row: a sheet
    // whose only cell is in its last row is a million rows long.
    int last = sheet.LastRow();
    int endMark = 0;
    sheet.ForEachCell([&](int row, int column, const QString& text) {
        if (!endMark && column == 1 && text.trimmed() == kEndMark)
            endMark = row;
    });
    if (endMark)
        last = endMark - 1;
    if (last < kFirstSampleRow - 1) {
        problem->badHeader = true;
        return std::nullopt;
    }
    if (last - (kFirstSampleRow - 1) > kMaxGraphSamples) {
        problem->tooManySamples = true;
        return std::nullopt;
    }
    GraphData data;
    const auto channels = [&sheet](int row, std::array<QString, kGraphChannels>& texts) {
        for (int c = 0; c < kGraphChannels; ++c)
            texts[size_t(c)] = sheet.Cell(row, kFirstChannelColumn + c);
    };
    channels(1, data.item);
    channels(2, data.minText);
    channels(3, data.maxText);
    if (RangeIsEmpty(data)) {
        problem->badHeader = true;
        return std::nullopt;
    }
    // Every row is a sample, an empty one too.
    data.rows.resize(size_t(last - (kFirstSampleRow - 1)));
    sheet.ForEachCell([&](int row, int column, const QString& text) {
        if (row < kFirstSampleRow || row > last)
            return;
        GraphData::Row& sample = data.rows[size_t(row - kFirstSampleRow)];
        if (column >= kFirstChannelColumn && column < kFirstChannelColumn + kGraphChannels)
            sample.texts[size_t(column - kFirstChannelColumn)] = text;
        else if (column == kTimeColumn)
            sample.time = ParseGraphTimeText(text);
    });
    return data;
}

QByteArray BitmapFileBytes(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const quint32 imageSize = quint32(width) * 4 * quint32(height);
    constexpr quint32 kHeadersSize = 14 + 40;
    QByteArray bytes;
    bytes.reserve(int(kHeadersSize + imageSize));
    bytes.append("BM", 2);
    AppendLE32(bytes, kHeadersSize + imageSize);
    AppendLE16(bytes, 0);
    AppendLE16(bytes, 0);
    AppendLE32(bytes, kHeadersSize);
    AppendLE32(bytes, 40);
    AppendLE32(bytes, quint32(width));
    AppendLE32(bytes, quint32(height));
    AppendLE16(bytes, 1);  // planes
    AppendLE16(bytes, 32); // bits per pixel
    AppendLE32(bytes, 0);  // BI_RGB
    AppendLE32(bytes, imageSize);
    for (int i = 0; i < 4; ++i) // resolutions, colours used and important
        AppendLE32(bytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const char pixel[4] = {char(qBlue(line[x])), char(qGreen(line[x])), char(qRed(line[x])), 0};
            bytes.append(pixel, 4);
        }
    }
    return bytes;
}
