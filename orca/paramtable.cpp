#include "orca/paramtable.h"

#include "common/codepage.h"

#include <QFile>

namespace orca {

namespace {

constexpr qsizetype kMaxLine = 65534;

// Reads the file's lines as text: LF ends a line, CRs are dropped, the last
// line needs no LF. Stops at a line longer than the limit.
template <typename LineFn>
bool ForEachLine(const QString& path, LineFn onLine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(start, end - start);
        line.replace("\r", "");
        if (line.size() > kMaxLine)
            break;
        onLine(line);
        start = end + 1;
    }
    return true;
}

// CString::Mid with its clamping: a negative start counts as 0, a negative
// count gives an empty text.
QString Mid(const QString& text, qsizetype start, qsizetype count)
{
    if (start < 0)
        start = 0;
    if (count < 0)
        return QString();
    return text.mid(start, count);
}

} // namespace

ParamEntry ParseParamEntry(const QString& line)
{
    const qsizetype at = line.indexOf(u'@');
    const qsizetype dollar = line.indexOf(u'$');
    const qsizetype star = line.indexOf(u'*');
    ParamEntry entry;
    entry.description = Mid(line, 0, at);
    entry.factory = Mid(line, at + 1, dollar - at - 1);
    entry.value = Mid(line, dollar + 1, star - dollar - 1);
    entry.help = Mid(line, star + 1, line.size() - star - 1);
    return entry;
}

bool ReadParamDataFile(const QString& path, ParamTable* groups)
{
    std::vector<ParamEntry> pending;
    return ForEachLine(path, [&](const QByteArray& bytes) {
        const QString line = FromCodePage(bytes);
        const qsizetype hash = line.indexOf(u'#');
        if (hash < 0) {
            pending.push_back(ParseParamEntry(line));
            return;
        }
        groups->push_back(ParamGroup{line.mid(hash + 1), std::move(pending)});
        pending.clear();
    });
}

bool ReadModelDat(const QString& path, ParamAttributes* attributes)
{
    static constexpr int kPositions[8] = {16, 15, 13, 12, 10, 9, 7, 6};
    return ForEachLine(path, [&](const QByteArray& line) {
        if (line.contains('#'))
            return;
        for (int column = 0; column < 8; ++column) {
            const int pos = kPositions[column];
            // The byte's code sign-extended, as the original's char was.
            const char ch = pos < line.size() ? line[pos] : ' ';
            attributes->columns[column].push_back(int(static_cast<signed char>(ch)));
        }
    });
}

} // namespace orca
