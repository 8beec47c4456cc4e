#pragma once
// Texts in order, oldest first, kept as one block of characters and where
// each text ends: a million texts (a graph channel's samples, a workbook's
// shared strings) cost a few bytes each, not a string each.
#include <QString>

#include <deque>

class PackedTexts {
public:
    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    // The characters of the texts kept.
    qsizetype Chars() const { return m_chars.size() - m_start; }
    QStringView At(size_t i) const;
    QString operator[](size_t i) const { return At(i).toString(); }
    QString front() const { return (*this)[0]; }
    QString back() const { return (*this)[size() - 1]; }
    // Calls f(text) for every text, oldest first.
    template <typename F>
    void ForEach(F f) const
    {
        const QStringView chars(m_chars);
        qsizetype start = m_start;
        for (const quint32 end : m_ends) {
            f(chars.sliced(start, qsizetype(end) - start));
            start = qsizetype(end);
        }
    }

    void push_back(QStringView text);
    void pop_front();
    void clear();
    // Empty texts added, or the newest dropped, until there are count.
    void resize(size_t count);

    // The same texts, however they are kept.
    bool operator==(const PackedTexts& other) const;

private:
    QString m_chars;            // the texts one after another, from m_start on
    qsizetype m_start = 0;      // where the oldest text starts
    // Where each text ends: the texts are far fewer than 4G characters (the
    // readers bound them).
    std::deque<quint32> m_ends;
};
