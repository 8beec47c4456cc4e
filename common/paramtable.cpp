/*
 * Reads parameter data files into groups of entries and lays a project's values over such a table.
 * ForEachDataLine splits the raw bytes, and ReadParamDataFile decodes each line and gathers
 * entries until a group line takes them.
 */
#include "common/paramtable.h"

#include "common/codepage.h"

#include "platform/readfile.h"

namespace {

// Counted in bytes, after the CRs are dropped and before decoding.
constexpr qsizetype kMaxLine = 65534;

// CString::Mid with its clamping: a negative start counts as 0, a negative
// count gives an empty text.
QString Mid(const QString& text, qsizetype start, qsizetype count)
{
    if (start < 0)
        start = 0;
    // QString::mid takes a count of -1 as everything to the end, so a missing separator would
    // yield text instead of nothing.
    if (count < 0)
        return QString();
    return text.mid(start, count);
}

} // namespace

bool ForEachDataLine(const QString& path, const std::function<void(const QByteArray&)>& onLine)
{
    QByteArray data;
    if (!ReadWholeFile(path, &data))
        return false;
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

// For "01-02 Speed@50$60*Max" the separators are at 11, 14 and 17, giving "50", "60" and "Max". A
// missing one counts as -1: without '@' the factory text starts at 0, and without '*' the value is
// empty.
ParamEntry ParseParamEntry(const QString& line, HelpWithoutStar noStar)
{
    const qsizetype at = line.indexOf(u'@');
    const qsizetype dollar = line.indexOf(u'$');
    const qsizetype star = line.indexOf(u'*');
    ParamEntry entry;
    entry.description = Mid(line, 0, at);
    entry.factory = Mid(line, at + 1, dollar - at - 1);
    entry.value = Mid(line, dollar + 1, star - dollar - 1);
    if (star >= 0 || noStar == HelpWithoutStar::WholeLine)
        entry.help = Mid(line, star + 1, line.size() - star - 1);
    return entry;
}

QString DescriptionOrCode(const ParamTable& table, int group, int entry, const QString& code)
{
    if (group < 0 || size_t(group) >= table.size() || entry < 0 || size_t(entry) >= table[size_t(group)].entries.size())
        return code;
    const QString& description = table[size_t(group)].entries[size_t(entry)].description;
    return description.startsWith(code) ? description : code;
}

bool ApplyProjectValues(const std::vector<std::vector<QString>>& values, ParamTable* table)
{
    if (values.size() > table->size())
        return false;
    // All sizes are checked before the first value is written, so a refusal leaves no half-changed
    // table.
    for (size_t g = 0; g < values.size(); ++g) {
        if (values[g].size() > (*table)[g].entries.size())
            return false;
    }
    for (size_t g = 0; g < values.size(); ++g) {
        auto& entries = (*table)[g].entries;
        for (size_t e = 0; e < values[g].size(); ++e)
            entries[e].value = values[g][e];
    }
    return true;
}

bool ReadParamDataFile(const QString& path, ParamTable* groups, HelpWithoutStar noStar)
{
    std::vector<ParamEntry> pending;
    return ForEachDataLine(path, [&](const QByteArray& bytes) {
        // Decoding comes before the search for separators, since the byte of '@' can also be the
        // second half of a code page 936 character.
        const QString line = FromCodePage(bytes);
        const qsizetype hash = line.indexOf(u'#');
        if (hash < 0) {
            pending.push_back(ParseParamEntry(line, noStar));
            return;
        }
        // Groups are appended to those already in the table, and text before the '#' is dropped.
        groups->push_back(ParamGroup{line.mid(hash + 1), std::move(pending)});
        pending.clear();
    });
}
