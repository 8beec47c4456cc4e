#include "common/csvfile.h"

#include <algorithm>
#include <limits>

namespace {
bool NeedsQuotes(const QString& field) { return field.contains(u',') || field.contains(u'"'); }

// The data up to the line end of its last line that holds more than NUL
// bytes: the empty lines after it (an editor may add one) are no lines.
QByteArrayView WithoutTrailingEmptyLines(QByteArrayView data)
{
    const auto isBlank = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    qsizetype end = data.size();
    while (end > 0 && isBlank(data[end - 1]))
        --end;
    if (end == 0)
        return {};
    while (end < data.size() && data[end] == '\0')
        ++end;
    if (end < data.size())
        end += data.sliced(end).startsWith("\r\n") ? 2 : 1;
    return data.first(end);
}

// Hands each line's bytes to onLine and counts them. CR LF, LF and a lone CR
// each end a line, whichever program wrote the file; a last line that is
// empty up to its first NUL is no line, nor are empty lines at the end.
template <typename OnLine>
std::size_t SplitLines(QByteArrayView allData, OnLine&& onLine)
{
    const QByteArrayView data = WithoutTrailingEmptyLines(allData);
    std::size_t count = 0;
    qsizetype start = 0;
    // The next CR and LF from start on, each searched once (-1: none left).
    qsizetype cr = data.indexOf('\r');
    qsizetype lf = data.indexOf('\n');
    while (cr >= 0 || lf >= 0) {
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        onLine(data.sliced(start, end - start));
        ++count;
        start = end + 1;
        if (end == cr && lf == start) // CR LF is one line end
            ++start;
        if (cr >= 0 && cr < start)
            cr = data.indexOf('\r', start);
        if (lf >= 0 && lf < start)
            lf = data.indexOf('\n', start);
    }
    const QByteArrayView last = data.sliced(start);
    if (!last.isEmpty() && last.front() != '\0') {
        onLine(last);
        ++count;
    }
    return count;
}

// A character of a file's 8-bit text takes at most this many bytes.
constexpr qsizetype kMaxCharBytes = 4;
constexpr qsizetype kMaxShownChars = 200;

// The fields of a line of characters or of its bytes (each field decoded
// as it ends), at most maxFields of at most maxChars characters; a field is
// made of no more than maxUnits of the line's units. 0 once the line holds
// more or a longer one.
template <typename Field, typename Line, typename Decode>
int SplitLine(const Line& line, std::vector<QString>& fields, std::size_t maxFields, qsizetype maxUnits,
              qsizetype maxChars, Decode decode)
{
    Field current;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the current field was quoted: kept even when empty
    bool afterComma = false; // a field follows a comma, even an empty last one
    std::size_t count = 0;   // the fields appended
    const auto append = [&] {
        QString text = current.isEmpty() ? QString() : decode(current);
        if (count++ == maxFields || text.size() > maxChars)
            return false;
        fields.push_back(std::move(text));
        current.clear();
        return true;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = line[i];
        if (c == u'\0')
            continue;
        if (quoted) {
            if (c != u'"')
                current += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                current += line[++i];
            else
                quoted = false;
        } else if (c == u'"' && current.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == u',') {
            if (!append())
                return 0;
            wasQuoted = false;
            afterComma = true;
        } else {
            current += c;
        }
        if (current.size() > maxUnits)
            return 0;
    }
    if ((!current.isEmpty() || wasQuoted || afterComma) && !append())
        return 0;
    return 1;
}
} // namespace

int CCsvFile::WriteLines(const std::vector<QString>& lines)
{
    const QByteArray bytes = LinesBytes(lines);
    return write(bytes) == bytes.size() ? 1 : 0;
}

QByteArray CCsvFile::LinesBytes(const std::vector<QString>& lines)
{
    // Every line ends in CR LF, as a spreadsheet reads it; no NUL before it
    // (the reader still takes the NUL of older files).
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    return bytes;
}

int CCsvFile::ReadLines(std::vector<QString>& lines)
{
    const QByteArray data = readAll();
    if (error() != QFileDevice::NoError)
        return 0;
    ForEachLine(data, [&lines](const QString& line) { lines.push_back(line); });
    return 1;
}

std::size_t CCsvFile::CountLines(QByteArrayView data)
{
    return SplitLines(data, [](QByteArrayView) {});
}

void CCsvFile::ForEachLine(QByteArrayView data, const std::function<void(const QString&)>& onLine)
{
    SplitLines(data, [&onLine](QByteArrayView line) { onLine(QString::fromLocal8Bit(line)); });
}

void CCsvFile::ForEachLineOfBytes(QByteArrayView data, const std::function<void(QByteArrayView)>& onLine)
{
    SplitLines(data, onLine);
}

QString CCsvFile::LineText(const QString& line)
{
    const qsizetype nul = line.indexOf(QChar(0));
    return nul < 0 ? line : line.left(nul);
}

QString CCsvFile::ShownLine(QByteArrayView line)
{
    // The start decoded holds more characters than are shown: a longer line is shown cut.
    return ShownLine(QString::fromLocal8Bit(line.first(std::min(line.size(), kMaxCharBytes * kMaxShownChars + 1))));
}

QString CCsvFile::ShownLine(const QString& line)
{
    const QString text = LineText(line);
    return text.size() > kMaxShownChars ? text.left(kMaxShownChars) + QStringLiteral("...") : text;
}

QString CCsvFile::JoinFields(const std::vector<QString>& fields)
{
    QString line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += u',';
        if (NeedsQuotes(fields[i]))
            line += u'"' + QString(fields[i]).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            line += fields[i];
    }
    return line;
}

int CCsvFile::SplitFields(QString line, std::vector<QString>& fields)
{
    return SplitFields(line, fields, std::numeric_limits<std::size_t>::max(), std::numeric_limits<qsizetype>::max());
}

int CCsvFile::SplitFields(const QString& line, std::vector<QString>& fields, std::size_t maxFields, qsizetype maxChars)
{
    return SplitLine<QString>(line, fields, maxFields, maxChars, maxChars, [](const QString& field) { return field; });
}

int CCsvFile::SplitFieldsOfBytes(QByteArrayView line, std::vector<QString>& fields, std::size_t maxFields, qsizetype maxChars)
{
    return SplitLine<QByteArray>(line, fields, maxFields, kMaxCharBytes * maxChars, maxChars,
                                 [](const QByteArray& field) { return QString::fromLocal8Bit(field); });
}
