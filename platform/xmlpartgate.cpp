#include "platform/xmlpartgate.h"

#include <QStringConverter>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A character that goes on a name: after "<?xml" it names another
// instruction than the declaration.
bool IsNameChar(uchar c)
{
    return c >= 0x80 || IsLetter(char(c)) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

} // namespace

bool XmlPartGate::Scan(QByteArrayView bytes)
{
    if (m_refusal != Refusal::None)
        return false;
    if (m_unitBytes == 0) {
        const qsizetype taken = std::min(bytes.size(), 4 - m_head.size());
        m_head.append(bytes.first(taken));
        bytes = bytes.sliced(taken);
        if (m_head.size() < 4)
            return true;
        const QByteArray head = std::exchange(m_head, {});
        if (!Classify(head) || !ScanUnits(QByteArrayView(head).sliced(m_markBytes)))
            return false;
    }
    return ScanUnits(bytes);
}

QString XmlPartGate::Fault() const
{
    const QString encoding = QString::fromLatin1(m_declared);
    const QString written = m_unitBytes == 1 ? QStringLiteral("UTF-8")
                            : m_bigEndian    ? QStringLiteral("UTF-16BE")
                                             : QStringLiteral("UTF-16LE");
    switch (m_refusal) {
    case Refusal::None: return {};
    case Refusal::NotUtf8: return QStringLiteral("not UTF-8");
    case Refusal::Utf32: return QStringLiteral("in UTF-32 (only UTF-8 and UTF-16 are read)");
    case Refusal::DocumentType: return QStringLiteral("a document type (<!DOCTYPE>)");
    case Refusal::Declaration: return QStringLiteral("a markup declaration (<!...>) other than a comment or character data");
    case Refusal::Attributes: return QStringLiteral("an element of more than %1 attributes").arg(kMaxAttributes);
    case Refusal::XmlDeclaration: return QStringLiteral("a malformed XML declaration");
    case Refusal::LongDeclaration: return QStringLiteral("an XML declaration longer than %1 bytes").arg(kMaxDeclaration);
    case Refusal::Encoding:
        return QStringLiteral("the encoding \"%1\" (only UTF-8 and UTF-16 are read)").arg(encoding);
    case Refusal::OtherEncoding:
        return QStringLiteral("declares the encoding \"%1\" but is in %2").arg(encoding, written);
    }
    return {};
}

// Always false; the first refusal is the one told.
bool XmlPartGate::Refuse(Refusal refusal)
{
    if (m_refusal == Refusal::None)
        m_refusal = refusal;
    return false;
}

// The XML reader takes the encoding from the first four bytes by the same
// call: a byte-order mark, or the bytes of a first '<', or else UTF-8.
bool XmlPartGate::Classify(QByteArrayView head)
{
    const auto encoding = QStringConverter::encodingForData(head, u'<');
    switch (encoding.value_or(QStringConverter::Utf8)) {
    case QStringConverter::Utf8:
        m_unitBytes = 1;
        m_markBytes = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        return true;
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        m_unitBytes = 2;
        m_bigEndian = *encoding == QStringConverter::Utf16BE;
        m_markBytes = head.startsWith(m_bigEndian ? "\xFE\xFF" : "\xFF\xFE") ? 2 : 0;
        return true;
    default:
        return Refuse(Refusal::Utf32); // the gate reads no such part
    }
}

bool XmlPartGate::ScanUnits(QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    if (m_unitBytes == 1) {
        for (qsizetype i = 0; i < size; ++i) {
            const qsizetype plain = PlainEnd(data, size, i);
            if (!CheckUtf8(data + i, plain - i))
                return Refuse(Refusal::NotUtf8);
            i = plain;
            if (i < size && !TakeUtf8(uchar(data[i])))
                return Refuse(Refusal::NotUtf8);
            if (i < size && !Take(uchar(data[i]) < 0x80 ? uchar(data[i]) : 0x80))
                return false;
        }
        return true;
    }
    for (qsizetype i = 0; i < size; ++i) {
        m_unit[m_unitFill++] = uchar(data[i]);
        if (m_unitFill < 2)
            continue;
        m_unitFill = 0;
        const uchar high = m_unit[m_bigEndian ? 0 : 1];
        const uchar low = m_unit[m_bigEndian ? 1 : 0];
        if (!Take(high ? 0x80 : low)) // only ASCII characters mark up
            return false;
    }
    return true;
}

// In UTF-8 text and quoted values only '<' and the closing quote tell
// anything, in a tag only quotes, '=' and '>': the bytes up to them are
// only checked to be UTF-8.
qsizetype XmlPartGate::PlainEnd(const char* data, qsizetype size, qsizetype i) const
{
    const auto until = [&](char c) {
        const void* found = std::memchr(data + i, c, size_t(size - i));
        return found ? static_cast<const char*>(found) - data : size;
    };
    switch (m_state) {
    case State::Text: return until('<');
    case State::Quoted: return until(char(m_quote));
    case State::Tag:
        while (i < size && data[i] != '=' && data[i] != '"' && data[i] != '>' && data[i] != '\'')
            ++i;
        return i;
    default: return i;
    }
}

// Well-formed UTF-8 only, ASCII passed a word at a time.
bool XmlPartGate::CheckUtf8(const char* data, qsizetype size)
{
    constexpr quint64 kHighBits = 0x8080808080808080u;
    for (qsizetype i = 0; i < size; ++i) {
        if (m_utf8Needed == 0) {
            while (size - i >= 8 && (qFromUnaligned<quint64>(data + i) & kHighBits) == 0)
                i += 8;
            while (i < size && uchar(data[i]) < 0x80)
                ++i;
            if (i == size)
                return true;
        }
        if (!TakeUtf8(uchar(data[i])))
            return false;
    }
    return true;
}

bool XmlPartGate::TakeUtf8(uchar byte)
{
    if (m_utf8Needed > 0) {
        if (byte < m_utf8Low || byte > m_utf8High)
            return false;
        --m_utf8Needed;
        m_utf8Low = 0x80;
        m_utf8High = 0xBF;
        return true;
    }
    if (byte < 0x80)
        return true;
    // The lead byte tells how many follow, and the range of the first of
    // them that keeps the sequence shortest and off the surrogates.
    if (byte >= 0xC2 && byte <= 0xDF) {
        m_utf8Needed = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        m_utf8Needed = 2;
        m_utf8Low = byte == 0xE0 ? 0xA0 : 0x80;
        m_utf8High = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        m_utf8Needed = 3;
        m_utf8Low = byte == 0xF0 ? 0x90 : 0x80;
        m_utf8High = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    return true;
}

bool XmlPartGate::Take(uchar c)
{
    switch (m_state) {
    case State::Start: return TakeStart(c);
    case State::Declaration: return TakeDeclaration(c);
    case State::Text:
        if (c == '<')
            m_state = State::Open;
        return true;
    case State::Open:
        m_run = 0;
        if (c == '!' || c == '?') {
            m_state = c == '!' ? State::Bang : State::Instruction;
            return true;
        }
        m_state = State::Tag;
        m_attributes = 0;
        return Take(c);
    case State::Bang:
        // "<!--" starts a comment, "<![CDATA[" character data; anything
        // else declares what no workbook part does.
        if (c != '-' && c != '[')
            return Refuse(c == 'D' ? Refusal::DocumentType : Refusal::Declaration);
        m_state = c == '-' ? State::BangDash : State::CDataOpen;
        return true;
    case State::BangDash:
        m_state = State::Comment;
        return c == '-' || Refuse(Refusal::Declaration);
    case State::CDataOpen:
        if (c != uchar("CDATA["[m_run]))
            return Refuse(Refusal::Declaration);
        if (++m_run == 6) {
            m_state = State::CData;
            m_run = 0;
        }
        return true;
    case State::Tag:
        if (c == '"' || c == '\'') {
            m_quote = c;
            m_state = State::Quoted;
        } else if (c == '>') {
            m_state = State::Text;
        } else if (c == '=' && ++m_attributes > kMaxAttributes) {
            return Refuse(Refusal::Attributes);
        }
        return true;
    case State::Quoted:
        if (c == m_quote)
            m_state = State::Tag;
        return true;
    case State::Comment: return EndsWith(c, '-', 2);
    case State::CData: return EndsWith(c, ']', 2);
    case State::Instruction: return EndsWith(c, '?', 1);
    }
    return true;
}

// The reader takes "<?xml" and a character that ends the name, at the very
// start (after a byte-order mark), for the declaration; the start read
// otherwise is the document's.
bool XmlPartGate::TakeStart(uchar c)
{
    static constexpr char kOpen[] = "<?xml";
    constexpr qsizetype kOpenSize = sizeof(kOpen) - 1;
    m_pending.append(char(c));
    if (m_pending.size() <= kOpenSize ? c == uchar(kOpen[m_pending.size() - 1]) : !IsNameChar(c)) {
        if (m_pending.size() > kOpenSize)
            m_state = State::Declaration;
        return true;
    }
    m_state = State::Text;
    for (const char pending : std::exchange(m_pending, {}))
        if (!Take(uchar(pending)))
            return false;
    return true;
}

bool XmlPartGate::TakeDeclaration(uchar c)
{
    if (c >= 0x80)
        return Refuse(Refusal::XmlDeclaration);
    if (m_pending.size() >= kMaxDeclaration)
        return Refuse(Refusal::LongDeclaration);
    m_pending.append(char(c));
    if (!m_pending.endsWith("?>"))
        return true;
    m_state = State::Text;
    const QByteArray declaration = std::exchange(m_pending, {});
    return DeclarationAgrees(QByteArrayView(declaration).sliced(5).chopped(2)) || Refuse(Refusal::XmlDeclaration);
}

// The pseudo-attributes of the declaration, name="value" or name='value'
// apart by white space: every encoding they name (the reader takes the
// last) must be the one the gate reads. Anything else is refused.
bool XmlPartGate::DeclarationAgrees(QByteArrayView text)
{
    qsizetype i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
    };
    for (skipSpace(); i < text.size(); skipSpace()) {
        const qsizetype nameAt = i;
        while (i < text.size() && IsLetter(text[i]))
            ++i;
        const QByteArrayView name = text.sliced(nameAt, i - nameAt);
        skipSpace();
        if (name.isEmpty() || i == text.size() || text[i] != '=')
            return false;
        ++i;
        skipSpace();
        if (i == text.size() || (text[i] != '"' && text[i] != '\''))
            return false;
        const qsizetype close = text.indexOf(text[i], i + 1);
        if (close < 0)
            return false;
        const QByteArrayView value = text.sliced(i + 1, close - i - 1);
        i = close + 1;
        if (name.compare("encoding", Qt::CaseInsensitive) == 0 && !EncodingAgrees(value))
            return false;
    }
    return true;
}

// The reader decodes by the declared name from the first byte again: UTF-8
// as it began; UTF-16 by the byte-order mark, or in the machine's byte
// order without one.
bool XmlPartGate::EncodingAgrees(QByteArrayView name)
{
    const bool utf8 = name.compare("UTF-8", Qt::CaseInsensitive) == 0;
    const bool utf16 = name.compare("UTF-16", Qt::CaseInsensitive) == 0;
    if (utf8 && m_unitBytes == 1)
        return true;
    if (utf16 && m_unitBytes == 2 && (m_markBytes || m_bigEndian == (QSysInfo::ByteOrder == QSysInfo::BigEndian)))
        return true;
    // The name as a message may show it: the declaration is ASCII.
    m_declared = name.toByteArray();
    for (char& c : m_declared)
        if (c < ' ' || c > '~')
            c = '?';
    return Refuse(utf8 || utf16 ? Refusal::OtherEncoding : Refusal::Encoding);
}

// Comments end with "-->", character data with "]]>", instructions with
// "?>": at least count marks, then '>'.
bool XmlPartGate::EndsWith(uchar c, uchar mark, int count)
{
    if (c == '>' && m_run >= count)
        m_state = State::Text;
    m_run = c == mark ? m_run + 1 : 0;
    return true;
}
