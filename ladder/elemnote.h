#pragma once
// Symbol tables of the ladder elements: one list of short texts per element
// type, stored as one section of the project files' ladder block.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
class BinaryWriter;

enum ESymbolType : std::int32_t {
    SYM_I = 1, SYM_Q, SYM_M, SYM_T, SYM_C, SYM_G, SYM_F, SYM_AS, SYM_MD,
    // Kept when a stored section holds them; no editor makes them.
    SYM_R = 10, SYM_G2, SYM_H, SYM_P, SYM_L,
    SYM_AS2 = 20, SYM_MD2, SYM_PI, SYM_MX, SYM_AR, SYM_S, SYM_DR,
};

struct SymbolEntry {
    std::int32_t number; // element number minus 1
    QString text;        // never empty
};

class CSymbolList {
public:
    explicit CSymbolList(std::int32_t type) : type(type) {}
    virtual ~CSymbolList() = default;

    // An empty text removes the number's entry and returns 0; otherwise sets
    // or inserts it in number order and returns 1.
    int SetSymbol(std::int32_t number, const QString& text);
    void RemoveSymbol(std::int32_t number);
    QString GetSymbol(std::int32_t number) const;

    const std::vector<SymbolEntry>& Entries() const { return m_entries; }

    bool Save(BinaryWriter& out) const;
    bool Load(BinaryReader& in);

    std::int32_t type;

private:
    std::vector<SymbolEntry> m_entries; // ascending number, each once
};

class CElemNote {
public:
    // A stored symbol: element number and a 2,000-byte text field.
    static constexpr int kRecordSize = 2004;
    static constexpr int kTextField = 2000;

    CElemNote() = default;
    virtual ~CElemNote() = default;
    CElemNote(const CElemNote&) = delete;
    CElemNote& operator=(const CElemNote&) = delete;

    // "I01", "AS03": the element's symbol, or "".
    QString SymbolText(const QString& element) const;
    // The first list of the type, or null.
    CSymbolList* FindList(std::int32_t type) const;
    CSymbolList* AddList(std::int32_t type);
    static std::int32_t TypeFromLetters(QChar first, QChar second);
    static QString TypeLetters(std::int32_t type);
    void Clear() { m_lists.clear(); }

    const std::vector<std::unique_ptr<CSymbolList>>& Lists() const { return m_lists; }

    // The stored section: list count, then each list's block. Save fails
    // when a text does not fit its field.
    bool Save(BinaryWriter& out) const;
    // Appends the stored lists; false when a count lies outside the data.
    bool Load(BinaryReader& in);

private:
    std::vector<std::unique_ptr<CSymbolList>> m_lists; // in creation order
};
