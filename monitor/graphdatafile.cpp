#include "monitor/graphdatafile.h"

#include "common/csvfile.h"
#include "platform/atoi.h"
#include "platform/readfile.h"
#include "platform/workbook.h"
#include "platform/workbookwriter.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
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

bool TextsFit(const std::vector<QString>& fields, qsizetype longest)
{
    return std::all_of(fields.begin(), fields.end(), [longest](const QString& field) { return field.size() <= longest; });
}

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

void GraphData::AddRow(double time, const std::array<QString, kGraphChannels>& rowTexts)
{
    times.push_back(time);
    for (size_t c = 0; c < kGraphChannels; ++c)
        texts[c].push_back(rowTexts[c]);
}

std::vector<QString> GraphCsvLines(const GraphData& data)
{
    const auto header = [](const QString& first, const std::array<QString, kGraphChannels>& texts) {
        return CCsvFile::JoinFields({first, texts[0], texts[1], texts[2], texts[3]});
    };
    std::vector<QString> lines {header(QString(), data.item), header(QStringLiteral("Min"), data.minText),
                                header(QStringLiteral("Max"), data.maxText)};
    for (size_t i = 0; i < data.Rows(); ++i) {
        lines.push_back(CCsvFile::JoinFields({QString::number(i), data.texts[0][i], data.texts[1][i], data.texts[2][i],
                                              data.texts[3][i], GraphTimeText(data.times[i])}));
    }
    return lines;
}

bool ReadGraphCsvFile(const QString& path, QByteArray* bytes, GraphFileProblem* problem)
{
    *problem = GraphFileProblem();
    switch (ReadRegularFile(path, kMaxGraphCsvBytes, bytes)) {
    case FileRead::CannotOpen: return false;
    case FileRead::TooLarge: problem->tooManySamples = true; return false;
    case FileRead::Read: return true;
    }
    return false;
}

std::optional<GraphData> ParseGraphCsv(QByteArrayView bytes, GraphFileProblem* problem)
{
    *problem = GraphFileProblem();
    // Counted before any is made: a file of line ends alone is no cheap list.
    const size_t lines = CCsvFile::CountLines(bytes);
    if (lines > kHeaderLines + kMaxGraphSamples) {
        problem->tooManySamples = true;
        return std::nullopt;
    }
    GraphData data;
    std::array<std::array<QString, kGraphChannels>*, kHeaderLines> headers {&data.item, &data.minText, &data.maxText};
    size_t line = 0;
    std::vector<QString> fields;
    CCsvFile::ForEachLine(bytes, [&](const QString& text) {
        if (problem->badFile)
            return;
        fields.clear();
        CCsvFile::SplitFields(text, fields);
        const size_t at = line++;
        if (at < kHeaderLines) {
            if (fields.size() != 1 + kGraphChannels
                || !TextsFit(fields, at == 0 ? kMaxGraphItemChars : kMaxGraphNumberChars)) {
                problem->badFile = true;
                return;
            }
            std::copy(fields.begin() + 1, fields.end(), headers[at]->begin());
            return;
        }
        if (!TextsFit(fields, kMaxGraphNumberChars)) {
            problem->badFile = true;
            return;
        }
        if (fields.size() != 2 + kGraphChannels) {
            ++problem->skippedRows;
            return;
        }
        data.times.push_back(ParseGraphTimeText(fields.back()));
        for (size_t c = 0; c < kGraphChannels; ++c)
            data.texts[c].push_back(fields[1 + c]);
    });
    if (line < kHeaderLines || problem->badFile || RangeIsEmpty(data)) {
        problem->badFile = true;
        return std::nullopt;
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
    for (size_t i = 0; i < data.Rows(); ++i, ++row) {
        book.SetText(row, 1, QString::number(i));
        for (int c = 0; c < kGraphChannels; ++c)
            book.SetText(row, kFirstChannelColumn + c, data.texts[size_t(c)][i]);
        book.SetText(row, kTimeColumn, GraphTimeText(data.times[i]));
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
    bool fits = true;
    sheet.ForEachCell([&](int row, int column, const QString& text) {
        const bool name = row == 1 && column >= kFirstChannelColumn && column < kFirstChannelColumn + kGraphChannels;
        fits = fits && text.size() <= (name ? kMaxGraphItemChars : kMaxGraphNumberChars);
        if (fits && !endMark && column == 1 && text.trimmed() == kEndMark)
            endMark = row;
    });
    if (endMark)
        last = endMark - 1;
    if (!fits || last < kFirstSampleRow - 1) {
        problem->badFile = true;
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
        problem->badFile = true;
        return std::nullopt;
    }
    // Every row is a sample, an empty one too; the cells come row by row.
    const size_t rows = size_t(last - (kFirstSampleRow - 1));
    data.times.resize(rows);
    sheet.ForEachCell([&](int row, int column, const QString& text) {
        if (row < kFirstSampleRow || row > last)
            return;
        const size_t i = size_t(row - kFirstSampleRow);
        if (column >= kFirstChannelColumn && column < kFirstChannelColumn + kGraphChannels) {
            SampleTexts& texts = data.texts[size_t(column - kFirstChannelColumn)];
            texts.resize(i);
            texts.push_back(text);
        } else if (column == kTimeColumn) {
            data.times[i] = ParseGraphTimeText(text);
        }
    });
    for (SampleTexts& texts : data.texts)
        texts.resize(rows);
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
