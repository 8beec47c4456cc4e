#include "common/csvfile.h"

#include <algorithm>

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
    const QByteArray data = readAll();
    if (error() != QFileDevice::NoError)
        return 0;
    ForEachLine(data, [&lines](const QString& line) { lines.push_back(line); });
    return 1;
}

std::size_t CCsvFile::CountLines(QByteArrayView data)
{
    std::size_t count = std::size_t(data.count('\r'));
    const QByteArrayView tail = data.sliced(data.lastIndexOf('\r') + 1);
    const auto lastLine = std::find_if(tail.begin(), tail.end(), [](char c) { return c != '\n'; });
    if (lastLine != tail.end() && *lastLine != '\0')
        ++count;
    return count;
}

void CCsvFile::ForEachLine(QByteArrayView data, const std::function<void(const QString&)>& onLine)
{
    // A line runs up to its CR; an LF anywhere is dropped.
    const auto text = [](QByteArrayView line) {
        if (!line.contains('\n'))
            return QString::fromLocal8Bit(line);
        QByteArray kept = line.toByteArray();
        kept.replace("\n", "");
        return QString::fromLocal8Bit(kept);
    };
    qsizetype start = 0;
    for (qsizetype cr = data.indexOf('\r'); cr >= 0; cr = data.indexOf('\r', start)) {
        onLine(text(data.sliced(start, cr - start)));
        start = cr + 1;
    }
    // A last line made only of NUL bytes is no line.
    const QString last = text(data.sliced(start));
    if (!last.isEmpty() && last.front() != QChar(0))
        onLine(last);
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
