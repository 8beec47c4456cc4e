/*
 * Finds each text in the shared block by two offsets, so dropping the oldest only moves the start,
 * until a pop finds enough waste to shift the rest down.
 */
#include "platform/packedtexts.h"

QStringView PackedTexts::At(size_t i) const
{
    const qsizetype start = i == 0 ? m_start : qsizetype(m_ends[i - 1]);
    return QStringView(m_chars).sliced(start, qsizetype(m_ends[i]) - start);
}

void PackedTexts::push_back(QStringView text)
{
    m_chars.append(text);
    m_ends.push_back(quint32(m_chars.size()));
}

void PackedTexts::pop_front()
{
    m_start = m_ends.front();
    m_ends.pop_front();
    // The texts dropped give their room back once they are half the block.
    if (m_start > 4096 && m_start > m_chars.size() / 2) {
        m_chars.remove(0, m_start);
        // Ends count from the block's start: with 5000 characters removed, an end of 5003 becomes
        // 3.
        for (quint32& end : m_ends)
            end -= quint32(m_start);
        m_start = 0;
    }
}

void PackedTexts::clear()
{
    *this = PackedTexts();
}

void PackedTexts::resize(size_t count)
{
    if (count < size()) {
        m_ends.resize(count);
        // With none left the cut is at m_start, not 0, so the next text added begins where At(0)
        // looks.
        m_chars.truncate(m_ends.empty() ? m_start : qsizetype(m_ends.back()));
        return;
    }
    m_ends.resize(count, quint32(m_chars.size()));
}

bool PackedTexts::operator==(const PackedTexts& other) const
{
    if (size() != other.size())
        return false;
    for (size_t i = 0; i < size(); ++i)
        if (At(i) != other.At(i))
            return false;
    return true;
}
