/*
 * Keeps texts for ladder elements in one list per type and stores them as fixed-size records.
 * SymbolText turns a name such as "AS03" into a type and a number, then asks the first list of
 * that type. Loading appends to the lists already held, so a caller that wants only the stored
 * ones calls Clear first.
 */
#include "ladder/elemnote.h"

#include "common/codepage.h"
#include "platform/binarystream.h"

#include <algorithm>

int CSymbolList::SetSymbol(std::int32_t number, const QString& text)
{
    if (text.isEmpty()) {
        RemoveSymbol(number);
        return 0;
    }
    // Finds the place that keeps the entries ascending; an existing number gets its text replaced
    // instead of a second entry.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), number,
                               [](const SymbolEntry& e, std::int32_t n) { return e.number < n; });
    if (it != m_entries.end() && it->number == number)
        it->text = text;
    else
        m_entries.insert(it, SymbolEntry{number, text});
    return 1;
}

void CSymbolList::RemoveSymbol(std::int32_t number)
{
    std::erase_if(m_entries, [number](const SymbolEntry& e) { return e.number == number; });
}

QString CSymbolList::GetSymbol(std::int32_t number) const
{
    for (const SymbolEntry& e : m_entries)
        if (e.number == number)
            return e.text;
    return QString();
}

bool CSymbolList::Save(BinaryWriter& out) const
{
    out.WriteInt32(std::int32_t(m_entries.size()));
    out.WriteInt32(type);
    for (const SymbolEntry& e : m_entries) {
        bool ok = false;
        const QByteArray text = ToCodePage(e.text, &ok);
        // A text of 1,999 bytes in the code page passes, one of 2,000 fails, as does one the code
        // page cannot express. The header and earlier records are already written by then, so the
        // output is unusable after false.
        if (!ok || text.size() >= CElemNote::kTextField)
            return false;
        out.WriteInt32(e.number);
        out.WriteField(text, CElemNote::kTextField);
    }
    return true;
}

bool CSymbolList::Load(BinaryReader& in)
{
    const std::int32_t count = in.ReadInt32();
    type = in.ReadInt32();
    // Checked before the loop, so a damaged count cannot drive it past the data. A count of zero
    // or less loads no entries.
    if (count > 0 && !in.CheckCount(count, CElemNote::kRecordSize))
        return false;
    char field[CElemNote::kTextField];
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t number = in.ReadInt32();
        in.ReadBytes(field, sizeof field);
        // Going through SetSymbol restores order whatever the stored one was; a repeated number
        // takes the later text, and an empty text removes the entry.
        SetSymbol(number, FieldText(field, sizeof field));
    }
    return !in.Failed();
}

QString CElemNote::SymbolText(const QString& element) const
{
    if (element.size() < 2)
        return QString();
    const std::int32_t type = TypeFromLetters(element[0], element[1]);
    const CSymbolList* list = type ? FindList(type) : nullptr;
    if (!list)
        return QString();
    // Both characters must make the number, as in "0F"; "0G" names nothing.
    bool ok = false;
    // Names count from 1 and entries from 0, so "I01" looks up entry 0.
    const unsigned number = element.right(2).toUInt(&ok, 16);
    if (!ok)
        return QString();
    return list->GetSymbol(std::int32_t(number) - 1);
}

CSymbolList* CElemNote::FindList(std::int32_t type) const
{
    for (const auto& list : m_lists)
        if (list->type == type)
            return list.get();
    return nullptr;
}

CSymbolList* CElemNote::AddList(std::int32_t type)
{
    m_lists.push_back(std::make_unique<CSymbolList>(type));
    // The pointer stays valid while more lists are added, since each list is allocated on its own,
    // but not after Clear.
    return m_lists.back().get();
}

std::int32_t CElemNote::TypeFromLetters(QChar first, QChar second)
{
    switch (first.unicode()) {
    case 'A': return second == u'S' ? SYM_AS : 0;
    case 'C': return SYM_C;
    case 'F': return SYM_F;
    case 'G': return SYM_G;
    case 'I': return SYM_I;
    case 'M': return second == u'D' ? SYM_MD : SYM_M;
    case 'Q': return SYM_Q;
    case 'T': return SYM_T;
    default: return 0;
    }
}

QString CElemNote::TypeLetters(std::int32_t type)
{
    static const char* const kLetters[] = {
        "I", "Q", "M", "T", "C", "G", "F", "AS", "MD", "R", "G", "H", "P", "L",
        "I", "I", "I", "I", "I", "AS", "MD", "PI", "MX", "AR", "S", "DR",
    };
    // The bound must match the table's 26 entries, which are indexed by type - 1.
    if (type < 1 || type > 26)
        return QStringLiteral("I");
    return QString::fromLatin1(kLetters[type - 1]);
}

bool CElemNote::Save(BinaryWriter& out) const
{
    out.WriteInt32(std::int32_t(m_lists.size()));
    for (const auto& list : m_lists)
        if (!list->Save(out))
            return false;
    return true;
}

bool CElemNote::Load(BinaryReader& in)
{
    const std::int32_t count = in.ReadInt32();
    // Each list block holds at least its count and type.
    if (count > 0 && !in.CheckCount(count, 8))
        return false;
    // SYM_I is only a starting value, as Load replaces it with the stored type. On failure the
    // lists read so far remain.
    for (std::int32_t i = 0; i < count; ++i)
        if (!AddList(SYM_I)->Load(in))
            return false;
    return !in.Failed();
}
