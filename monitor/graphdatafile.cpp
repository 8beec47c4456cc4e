/*
 * Turns a recording into CSV lines or a worksheet and reads both back, and turns an image into the
 * bytes of a bitmap file. The two imports share the time and value parsers and the range check,
 * and they refuse a faulty file whole rather than drop a row. For CSV, ReadGraphCsvFile fetches
 * the bytes under a size limit and ParseGraphCsv goes through them line by line. For a workbook,
 * ReadGraphWorkbook streams cells into GraphSheetCells::Take, which depends on their order, and
 * Finish then settles the number of samples and hands the graph over.
 */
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
    // The negated comparison also refuses equal values: a Max of "10.00" over a Min of "10" is an
    // empty range. All four channels are checked, whether or not one has an item.
    for (int c = 0; c < kGraphChannels; ++c)
        if (!(Atof(data.maxText[size_t(c)]) > Atof(data.minText[size_t(c)])))
            return true;
    return false;
}

constexpr size_t kHeaderLines = 3;

// ASCII digits with at most one point among them.
bool IsPlainDecimal(QStringView text)
{
    // An empty text and a lone point both pass here. ParseGraphValueText sorts out the lone point,
    // and the empty text stays valid as a missing value.
    bool point = false;
    for (const QChar c : text) {
        if (c == u'.' && !point)
            point = true;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool TextsFit(const std::vector<QString>& fields, qsizetype longest)
{
    return std::all_of(fields.begin(), fields.end(), [longest](const QString& field) { return field.size() <= longest; });
}

// Whether the channels' fields of a line (the four after its first) are
// value texts.
bool ChannelsAreValues(const std::vector<QString>& fields)
{
    // Reads fields 1 to 4 without looking at the count, so the caller must already know that the
    // line has at least five fields.
    return std::all_of(fields.begin() + 1, fields.begin() + 1 + kGraphChannels,
                       [](const QString& field) { return ParseGraphValueText(field).has_value(); });
}

void AppendLE16(QByteArray& bytes, quint16 value)
{
    // qToLittleEndian fixes the byte order whatever the machine's own is, as the bitmap headers
    // need.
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
    // Rounding to whole hundredths comes before the wrap, so a time just under midnight becomes
    // the next day's start: 86399.996 s gives 8640000 hundredths, which wraps to 0:00:00.00. The
    // remainder of a negative time is negative and is lifted by a day, so -0.01 s reads
    // 23:59:59.99.
    long long hundredths = std::llround(seconds * 100) % kHundredthsPerDay;
    if (hundredths < 0)
        hundredths += kHundredthsPerDay;
    const long long whole = hundredths / 100;
    return QString::asprintf("%lld:%02lld:%02lld.%02lld", whole / 3600, whole / 60 % 60, whole % 60,
                             hundredths % 100);
}

std::optional<double> ParseGraphTimeText(QStringView text)
{
    // The number of count ASCII digits at from; -1 when they are not.
    const auto digits = [text](qsizetype from, qsizetype count) {
        // A count of 0 is refused too, which is why "9:05:07." with nothing after its point is no
        // time.
        if (count < 1 || from + count > text.size())
            return -1;
        int value = 0;
        for (const QChar c : text.sliced(from, count)) {
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    // The first colon fixes all other positions. In "9:05:07.5" it is at 1, so the second must be
    // at 4, the seconds start at 5 and the point is at 7.
    const qsizetype colon = text.indexOf(u':');
    const qsizetype secondsAt = colon + 4;
    // The length is tested before text[colon + 3] is read, so a short text such as "9:" never
    // causes an index past its end.
    if (colon < 1 || colon > 2 || text.size() < secondsAt + 2 || text[colon + 3] != u':')
        return std::nullopt;
    const int hours = digits(0, colon);
    const int minutes = digits(colon + 1, 2);
    const int seconds = digits(secondsAt, 2);
    int hundredths = 0;
    if (const qsizetype point = secondsAt + 2; point < text.size()) {
        const qsizetype decimals = text.size() - point - 1;
        hundredths = text[point] == u'.' && decimals <= 2 ? digits(point + 1, decimals) : -1;
        // A single decimal is tenths: ".5" means 50 hundredths. The test for more than 0 leaves
        // the -1 of a bad text as it is.
        if (decimals == 1 && hundredths > 0)
            hundredths *= 10;
    }
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || hundredths < 0)
        return std::nullopt;
    // The sum is made in whole hundredths and divided once, so GraphTimeText rounds back to the
    // same text. "9:05:07.5" gives 3270750 hundredths, or 32707.5 s.
    return double(((hours * 60LL + minutes) * 60 + seconds) * 100 + hundredths) / 100;
}

bool BeginsGraphValueText(QStringView text) { return IsPlainDecimal(text) && Atof(text) <= kMaxGraphValue; }

std::optional<double> ParseGraphValueText(QStringView text)
{
    // The beginning of one, with its decimals, that needs no more digits.
    const qsizetype point = text.indexOf(u'.');
    // "50." has no decimals after its point and passes, "50.123" has three and fails. The upper
    // limit comes from BeginsGraphValueText: "65535.00" is accepted, "65535.01" is not.
    if (!BeginsGraphValueText(text) || text == u"." || (point >= 0 && text.size() - point - 1 > kGraphValueDecimals))
        return std::nullopt;
    return Atof(text);
}

double GraphSecondsOfDay(const QTime& time) { return time.msecsSinceStartOfDay() * 0.001; }

QTime GraphTimeOfDay(double seconds)
{
    // Milliseconds are cut off, not rounded: 1.9999 s gives 1999 ms. The small addition keeps a
    // whole millisecond whose product falls just under its integer from losing one, which would
    // break the way back from GraphSecondsOfDay.
    long long ms = static_cast<long long>(std::floor(seconds * 1000 + 1e-6)) % kMsPerDay;
    if (ms < 0)
        ms += kMsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

void GraphData::AddRow(double time, const std::array<QString, kGraphChannels>& rowTexts)
{
    // The time and the four texts grow together. Rows() looks at the times alone, so a column of
    // another length would make the writers index past its end.
    times.push_back(time);
    for (size_t c = 0; c < kGraphChannels; ++c)
        texts[c].push_back(rowTexts[c]);
}

std::vector<QString> GraphCsvLines(const GraphData& data)
{
    const auto header = [](const QString& first, const std::array<QString, kGraphChannels>& texts) {
        return CCsvFile::JoinFields({first, texts[0], texts[1], texts[2], texts[3]});
    };
    // Items, Min, Max is the order in which ParseGraphCsv assigns its header lines; a change here
    // needs the same change there.
    std::vector<QString> lines {header(QString(), data.item), header(QStringLiteral("Min"), data.minText),
                                header(QStringLiteral("Max"), data.maxText)};
    for (size_t i = 0; i < data.Rows(); ++i) {
        // Rows are numbered from 0. The import checks this index only for its length and takes the
        // row's place from its position in the file.
        lines.push_back(CCsvFile::JoinFields({QString::number(i), data.texts[0][i], data.texts[1][i], data.texts[2][i],
                                              data.texts[3][i], GraphTimeText(data.times[i])}));
    }
    return lines;
}

bool ReadGraphCsvFile(const QString& path, QByteArray* bytes, GraphFileProblem* problem)
{
    *problem = GraphFileProblem();
    // Both failures return false. Only the problem tells them apart: it stays empty when the file
    // cannot be opened.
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
    // The file refused by the line, named by its number.
    const auto refuse = [problem](size_t at, QByteArrayView text) {
        problem->badFile = true;
        problem->line = int(at) + 1;
        problem->lineText = CCsvFile::ShownLine(text);
    };
    // Split as bytes: a line of a file of many megabytes is never decoded whole.
    CCsvFile::ForEachLineOfBytes(bytes, [&](QByteArrayView text) {
        // The callback returns nothing and so cannot end the walk. Later lines are skipped here,
        // which keeps the first refused line as the one reported.
        if (problem->badFile)
            return;
        fields.clear();
        const size_t at = line++;
        // No line has more fields, nor a field longer, than a sample line's.
        if (!CCsvFile::SplitFieldsOfBytes(text, fields, 2 + kGraphChannels,
                                          std::max(kMaxGraphItemChars, kMaxGraphNumberChars)))
            return refuse(at, text);
        if (at < kHeaderLines) {
            if (fields.size() != 1 + kGraphChannels
                || !TextsFit(fields, at == 0 ? kMaxGraphItemChars : kMaxGraphNumberChars)
                || (at > 0 && !ChannelsAreValues(fields)))
                return refuse(at, text);
            std::copy(fields.begin() + 1, fields.end(), headers[at]->begin());
            return;
        }
        const std::optional<double> time
            = fields.size() == 2 + kGraphChannels ? ParseGraphTimeText(fields.back()) : std::nullopt;
        // A line with a wrong number of fields has no time, so the test of time stops it before
        // ChannelsAreValues reads fields that may not exist.
        if (!TextsFit(fields, kMaxGraphNumberChars) || !time || !ChannelsAreValues(fields))
            return refuse(at, text);
        // Stored only after the whole line has passed, so the time and text columns keep equal
        // lengths.
        data.times.push_back(*time);
        for (size_t c = 0; c < kGraphChannels; ++c)
            data.texts[c].push_back(fields[1 + c]);
    });
    if (problem->badFile)
        return std::nullopt;
    // These faults belong to the file and not to one line: too few header lines, as in an empty
    // file, or a channel without a range. The line number therefore stays 0.
    if (line < kHeaderLines || RangeIsEmpty(data)) {
        *problem = GraphFileProblem();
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
    // The row counter has moved past the last sample, so two samples in rows 4 and 5 put the mark
    // in row 6. An empty recording has it in row 4.
    book.SetText(row, 1, kEndMark);
}

Workbook::StreamLimits GraphWorkbookLimits()
{
    Workbook::StreamLimits limits;
    limits.sheet = kGraphSheetName;
    limits.columns = kTimeColumn;
    // A largest export (kMaxGraphSamples rows, its texts inline) is some
    // 34 MB packed with all four channels recorded, its sheet part
    // unpacking to some 370 MB; every text a graph file may hold adds at
    // most some 64 MB to that. Other writers' shared strings (a text per
    // index and time, few value texts) unpack to some 46 MB.
    limits.fileBytes = qint64(128) << 20;
    limits.partBytes = qint64(512) << 20;
    // Room for a different text in each cell of the six columns.
    limits.sharedStrings = qsizetype(kTimeColumn) * Workbook::kMaxRow;
    limits.keepChars = std::max(kMaxGraphItemChars, kMaxGraphNumberChars);
    limits.keptChars = kMaxGraphTextChars;
    return limits;
}

bool GraphSheetCells::Refuse(int row)
{
    // Take has already added the refused cell to m_rowText, so the text shown ends with the cell
    // at fault. The false result is passed on as Take's own.
    m_problem.badFile = true;
    m_problem.line = row;
    m_problem.lineText = CCsvFile::ShownLine(m_rowText);
    return false;
}

bool GraphSheetCells::RefuseTooManySamples()
{
    m_problem.tooManySamples = true;
    return false;
}

bool GraphSheetCells::Take(int row, int column, QStringView text)
{
    // A refusal is final: the first problem and its row are kept even if more cells arrive.
    if (m_problem.badFile || m_problem.tooManySamples)
        return false;
    if (row != m_textRow) {
        m_rowText.truncate(0);
        m_textRow = row;
        m_textColumn = 0;
    }
    // One comma per column passed since the last cell, so cells skipped in the sheet show as empty
    // fields: "7" in column 1 followed by "50" in column 4 gives "7,,,50". A row whose first cell
    // is in column 3 starts with two commas.
    for (int c = std::max(m_textColumn, 1); c < column; ++c)
        m_rowText += u',';
    m_rowText += text;
    m_textColumn = column;
    // Columns 2 to 5. In row 1 these hold names and get the longer limit; the first and the time
    // column do not.
    const bool channel = column >= kFirstChannelColumn && column < kFirstChannelColumn + kGraphChannels;
    // Every text of the sheet is of its kind, also those after the end mark.
    if (text.size() > (row == 1 && channel ? kMaxGraphItemChars : kMaxGraphNumberChars))
        return Refuse(row);
    if (m_endMark)
        return true;
    // The mark counts in column 1 only. As a row's cells come left to right, it is seen before the
    // others of its row, so none of them is taken as a sample.
    if (column == 1 && text.trimmed() == kEndMark) {
        m_endMark = row;
        return true;
    }
    m_lastRow = row;
    if (row < kFirstSampleRow) {
        // Rows 1 to 3 map to the items, Min and Max. Row 1 skips the value check because it holds
        // names, and the words in the first column are not compared with anything.
        std::array<QString, kGraphChannels>* headers[] = {&m_data.item, &m_data.minText, &m_data.maxText};
        if (channel) {
            if (row > 1 && !ParseGraphValueText(text))
                return Refuse(row);
            (*headers[row - 1])[size_t(column - kFirstChannelColumn)] = text.toString();
        }
        return true;
    }
    // Tested before the columns are resized, so a cell far down the sheet cannot make them grow
    // beyond the limit.
    if (row - (kFirstSampleRow - 1) > kMaxGraphSamples)
        return RefuseTooManySamples();
    // Every row is a sample, an empty one too.
    const size_t i = size_t(row - kFirstSampleRow);
    // Rows passed over get a time of 0, and a row keeps that value unless a time cell follows.
    if (m_data.times.size() <= i)
        m_data.times.resize(i + 1);
    if (channel) {
        if (!ParseGraphValueText(text))
            return Refuse(row);
        m_textChars += text.size();
        if (m_textChars > kMaxGraphTextChars)
            return Refuse(row);
        PackedTexts& texts = m_data.texts[size_t(column - kFirstChannelColumn)];
        // Brings the column to i entries so that the new text lands at index i. With values in
        // rows 4 and 7 only, the second is stored at index 3. This relies on rows arriving from
        // top to bottom.
        texts.resize(i);
        texts.push_back(text);
    } else if (column == kTimeColumn) {
        const std::optional<double> time = ParseGraphTimeText(text);
        if (!time)
            return Refuse(row);
        m_data.times[i] = *time;
    }
    return true;
}

std::optional<GraphData> GraphSheetCells::Finish(GraphFileProblem* problem)
{
    *problem = m_problem;
    // A mark in row 10 makes row 9 the last one and gives 6 samples. Without a mark, the last row
    // that had a cell ends the graph.
    const int last = m_endMark ? m_endMark - 1 : m_lastRow;
    // A mark or an end before row 3 means that the headers are incomplete. A file with too many
    // samples is not also called bad, so the caller can tell the two apart.
    if (!problem->tooManySamples && (problem->badFile || last < kFirstSampleRow - 1 || RangeIsEmpty(m_data)))
        problem->badFile = true;
    if (problem->badFile || problem->tooManySamples)
        return std::nullopt;
    // Empty rows up to the end mark are samples too.
    const size_t rows = size_t(last - (kFirstSampleRow - 1));
    // Columns whose last cells were missing are brought to the common length that Rows() stands
    // for.
    m_data.times.resize(rows);
    for (PackedTexts& texts : m_data.texts)
        texts.resize(rows);
    // The samples are moved out, so a taker can give its graph only once.
    return std::move(m_data);
}

Workbook::Streamed ReadGraphWorkbook(const QString& path, Workbook& book, std::optional<GraphData>* data,
                                     GraphFileProblem* problem)
{
    // The problem is written by Finish alone, so after a failed read or a missing sheet it still
    // holds what the caller put there.
    GraphSheetCells cells;
    const Workbook::Streamed read = book.Stream(path, GraphWorkbookLimits(), [&cells](int row, int column, QStringView text) {
        return cells.Take(row, column, text);
    });
    *data = read == Workbook::Streamed::Read ? cells.Finish(problem) : std::nullopt;
    return read;
}

QByteArray BitmapFileBytes(const QImage& image)
{
    // Four bytes per pixel make each row a multiple of four bytes long, as the bitmap format
    // demands, so no padding is written. An image of 10 by 10 has 400 bytes of pixels and a file
    // of 454.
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
    // A positive height declares the rows to be stored bottom-up, which the loop below must match
    // by starting at the last one.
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
