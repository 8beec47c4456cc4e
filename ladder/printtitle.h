#pragma once
// The title block of the ladder printout: eight NUL-terminated texts in
// fixed fields, 248 bytes in all.
#include <QString>

#include <array>

class PrintTitle {
public:
    // In memory order.
    enum Field { Title, Company, Author, Version, Date, Note1, Note2, Note3, FieldCount };
    static constexpr int kSize = 248;

    static int FieldSize(Field f);
    char* FieldData(Field f) { return m_bytes.data() + Offset(f); }
    const char* FieldData(Field f) const { return m_bytes.data() + Offset(f); }

    QString Text(Field f) const;
    // False (field unchanged) when the text does not fit beside its terminator.
    bool SetText(Field f, const QString& text);

    bool operator==(const PrintTitle&) const = default;

private:
    static int Offset(Field f);
    std::array<char, kSize> m_bytes{};
};
