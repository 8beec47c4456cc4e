/*
 * Overwrites the value texts of a saved project in place, leaving every count and length as it
 * was, by measuring the encoded values and finding their section from the file's end.
 */
#include "testing/damagedproject.h"

#include "common/codepage.h"

QByteArray WithValueTextsOf(const QByteArray& file, const ParamTable& table, qsizetype trailerBytes, char byte)
{
    std::vector<qsizetype> lengths;
    qsizetype sectionBytes = 4;
    for (const ParamGroup& group : table) {
        sectionBytes += 4;
        for (const ParamEntry& entry : group.entries) {
            lengths.push_back(ToCodePage(entry.value).size());
            sectionBytes += 4 + lengths.back();
        }
    }
    QByteArray bytes = file;
    // One group with one value of 3 bytes takes 4 + 4 + 4 + 3 = 15 bytes; the added 4 skips the
    // group count.
    qsizetype at = file.size() - trailerBytes - sectionBytes + 4;
    size_t next = 0;
    for (const ParamGroup& group : table) {
        at += 4;
        for (size_t e = 0; e < group.entries.size(); ++e) {
            const qsizetype length = lengths[next++];
            bytes.replace(at + 4, length, QByteArray(length, byte));
            at += 4 + length;
        }
    }
    return bytes;
}
