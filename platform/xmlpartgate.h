#pragma once
// The bytes of a workbook's XML part, checked as they come, before the XML
// reader sees them.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a part's bytes as QXmlStreamReader will read them: in the encoding
// it takes from the first four bytes, which the XML declaration may only
// name again. Refuses what takes the reader time out of proportion to the
// bytes, and what the gate could not read as the reader does:
// - a tag of more than kMaxAttributes attributes (the reader checks each
//   attribute of an element against all the others);
// - a document type, or any "<!" but a comment's or character data's (no
//   workbook part has one; the reader's work grows with the square of its
//   declarations, and its entities let a few bytes expand to any size);
// - UTF-32, a declared encoding other than UTF-8 or UTF-16, or one the
//   first bytes read otherwise;
// - UTF-8 that is not well formed (the reader drops the character after a
//   sequence its reads cut, so it would read markup the gate does not).
class XmlPartGate {
public:
    // No element a workbook's writer makes carries more than a couple of
    // dozen attributes (namespace declarations among them).
    static constexpr int kMaxAttributes = 64;
    // No workbook's XML declaration is longer.
    static constexpr qsizetype kMaxDeclaration = 128;

    // False once the bytes so far are refused, and from then on. The bytes
    // may come in pieces of any size.
    bool Scan(QByteArrayView bytes);
    // Why the bytes were refused, in a few words; empty while they pass.
    QString Fault() const;

private:
    enum class Refusal {
        None,
        NotUtf8,
        Utf32,
        DocumentType,
        Declaration,     // a "<!" other than a comment or character data
        Attributes,
        XmlDeclaration,  // malformed
        LongDeclaration,
        Encoding,        // another than UTF-8 or UTF-16
        OtherEncoding,   // UTF-8 or UTF-16, not the one the part is in
    };
    enum class State {
        Start,       // the first characters, which may open the declaration
        Declaration, // "<?xml ...?>"
        Text,
        Open,      // "<"
        Bang,      // "<!"
        BangDash,  // "<!-"
        CDataOpen, // "<![" and the start of "CDATA["
        Tag,
        Quoted,
        Comment,
        CData,
        Instruction,
    };

    bool Refuse(Refusal refusal);
    bool Classify(QByteArrayView head);
    bool ScanUnits(QByteArrayView bytes);
    qsizetype PlainEnd(const char* data, qsizetype size, qsizetype i) const;
    bool CheckUtf8(const char* data, qsizetype size);
    bool TakeUtf8(uchar byte);
    bool Take(uchar c);
    bool TakeStart(uchar c);
    bool TakeDeclaration(uchar c);
    bool DeclarationAgrees(QByteArrayView pseudoAttributes);
    bool EncodingAgrees(QByteArrayView name);
    bool EndsWith(uchar c, uchar mark, int count);

    State m_state = State::Start;
    Refusal m_refusal = Refusal::None;
    QByteArray m_declared; // the encoding the declaration names, when refused
    int m_attributes = 0;
    uchar m_quote = 0;
    int m_run = 0;         // the closing marks just passed, or of "CDATA[" the letters
    int m_unitBytes = 0;   // 1 for UTF-8, 2 for UTF-16; 0 until four bytes told
    bool m_bigEndian = false;
    int m_markBytes = 0;   // of the byte-order mark
    QByteArray m_head;     // the first bytes, until they tell
    QByteArray m_pending;  // the start or the declaration read so far
    uchar m_unit[2] = {};
    int m_unitFill = 0;
    int m_utf8Needed = 0;  // the continuation bytes a UTF-8 sequence still needs
    uchar m_utf8Low = 0x80; // and the range of the next of them
    uchar m_utf8High = 0xBF;
};
