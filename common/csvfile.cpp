#include "common/csvfile.h"

#include <algorithm>
#include <limits>

namespace {
bool NeedsQuotes(const QString& field) { return field.contains(u',') || field.contains(u'"'); }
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
    return ReadLines(lines, std::numeric_limits<std::size_t>::max());
}

int CCsvFile::ReadLines(std::vector<QString>& lines, std::size_t maxLines)
{
    const QByteArray data = readAll();
    if (error() != QFileDevice::NoError)
        return 0;
    // Counted before any is made: a file of line ends alone is no cheap list.
    std::size_t count = std::size_t(data.count('\r'));
    const QByteArrayView tail = QByteArrayView(data).sliced(data.lastIndexOf('\r') + 1);
    const auto lastLine = std::find_if(tail.begin(), tail.end(), [](char c) { return c != '\n'; });
    if (lastLine != tail.end() && *lastLine != '\0')
        ++count;
    if (count > maxLines)
        return -1;
    QByteArray current;
    for (const char c : data) {
        if (c == '\r') {
            lines.push_back(QString::fromLocal8Bit(current));
            current.clear();
        } else if (c != '\n') {
            current.append(c);
        }
    }
    // A last line made only of NUL bytes is no line.
    if (!current.isEmpty() && current.front() != '\0')
        lines.push_back(QString::fromLocal8Bit(current));
    return 1;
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
    QString current;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the current field was quoted: kept even when empty
    bool afterComma = false; // a field follows a comma, even an empty last one
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QChar(0))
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
            fields.push_back(current);
            current.clear();
            wasQuoted = false;
            afterComma = true;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty() || wasQuoted || afterComma)
        fields.push_back(current);
    return 1;
}
