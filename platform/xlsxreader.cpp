#include "platform/xlsxreader.h"

#include "platform/packedtexts.h"
#include "platform/workbook.h"
#include "platform/xmlpartgate.h"
#include "platform/xstringescape.h"

#include <QDir>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Error = Workbook::Error;

// Why a file was refused: the kind, and (when known) the part and what is
// wrong with it, in a few words.
struct ReadFailure {
    Error error = Error::None;
    QString part;
    QString fault;

    ReadFailure() = default;
    ReadFailure(Error kind, QString partName = {}, QString what = {})
        : error(kind), part(std::move(partName)), fault(std::move(what))
    {
    }
    bool Failed() const { return error != Error::None; }
};

// "B12" for row 12, column 2.
QString CellName(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// A parameter workbook's parts are a few KB each (some 35 KB packed in
// all); these keep a damaged or hostile archive from taking the memory and
// time of the user-interface thread. Every part is read at most once.
constexpr zip_uint64_t kMaxPartBytes = 2u << 20;
constexpr zip_uint64_t kMaxTotalBytes = 8u << 20;

// The most a part unpacks to for each byte it is packed in. A workbook's
// XML deflates to a tenth of its size or so (our own exports' largest
// parts to an eighth, a spreadsheet program's save of them with columns
// added to a tenth or eleventh), whatever program wrote it; deflate itself
// could make a thousand times more of a byte, so a small file could take
// the time of a large one. The XML reader passes some 20 MB a second,
// every byte of a sheet read as it unpacks: a part of more than a
// megabyte may unpack to no more than kMaxLargePackingRatio times its
// packed bytes, so that a file takes at most two seconds a megabyte.
constexpr zip_uint64_t kMaxPackingRatio = 100;
constexpr zip_uint64_t kLargePartBytes = 1u << 20;
constexpr zip_uint64_t kMaxLargePackingRatio = 32;

// A workbook has a few dozen parts. libzip makes a record of every entry
// the archive lists as it opens it, so a hostile archive of a great many
// tiny entries would take the memory and time the part limits keep.
constexpr quint64 kMaxEntries = 4096;

// size bytes at offset, fewer where the data ends.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 size)>;

// The most entries any end record in the archive's tail states, a zip64
// end record's too, as libzip finds them; 0 when there is none.
quint64 StatedEntries(qint64 archiveSize, const ReadAt& readAt)
{
    constexpr qint64 kEndRecord = 22, kLocator = 20, kEnd64Record = 56;
    const qint64 tailSize = std::min<qint64>(archiveSize, kLocator + kEndRecord + 0xFFFF);
    const QByteArray tail = readAt(archiveSize - tailSize, tailSize);
    const char* data = tail.constData();
    quint64 most = 0;
    for (qsizetype at = tail.size() - kEndRecord; at >= 0; --at) {
        if (qFromLittleEndian<quint32>(data + at) != 0x06054b50)
            continue;
        most = std::max({most, quint64(qFromLittleEndian<quint16>(data + at + 8)),
                         quint64(qFromLittleEndian<quint16>(data + at + 10))});
        const qsizetype locator = at - kLocator;
        if (locator < 0 || qFromLittleEndian<quint32>(data + locator) != 0x07064b50)
            continue;
        const quint64 offset = qFromLittleEndian<quint64>(data + locator + 8);
        if (offset > quint64(archiveSize - kEnd64Record))
            continue;
        const QByteArray record = readAt(qint64(offset), kEnd64Record);
        if (record.size() == kEnd64Record && qFromLittleEndian<quint32>(record.constData()) == 0x06064b50)
            most = std::max({most, qFromLittleEndian<quint64>(record.constData() + 24),
                             qFromLittleEndian<quint64>(record.constData() + 32)});
    }
    return most;
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// What a streamed part may unpack to between two tokens: far more than the
// longest text a cell holds. In all it unpacks to no more than the part's
// size bound and packing ratio let it: the XML reader passes every byte
// once, what the reader never reads (columns, formulas, styles) as well.
constexpr qint64 kMaxItemBytes = 1 << 20;

// A part of the archive read as it unpacks, for a QXmlStreamReader. It
// gives no more than the size the archive states and kMaxItemBytes a
// token, each piece only once the gate let it through, and fails (as the
// end of the data) on anything else.
class ZipPartDevice : public QIODevice {
public:
    ZipPartDevice(zip_file_t* file, zip_uint64_t size)
        : m_file(file), m_left(size)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~ZipPartDevice() override { zip_fclose(m_file); }

    bool isSequential() const override { return true; }
    // A token starts: the reader may take kMaxItemBytes until the next one.
    void StartToken() { m_tokenLeft = kMaxItemBytes; }
    // None, or what went wrong: the part read to its stated end is whole.
    Error Failure() const { return m_failure != Error::None ? m_failure : m_left ? Error::Damaged : Error::None; }
    QString Fault() const
    {
        return m_failure != Error::None ? m_fault : m_left ? QStringLiteral("shorter than the archive states") : QString();
    }
    // Whether a read failed (rather than the reader stopping early).
    bool ReadFailed() const { return m_failure != Error::None; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_failure != Error::None)
            return -1;
        if (m_tokenLeft <= 0 && m_left > 0)
            return Fail(Error::TooLarge, QStringLiteral("more than %1 bytes in one item").arg(kMaxItemBytes));
        // At the stated end one byte more is asked for: none must come, and
        // the archive checks the part's sum.
        const zip_uint64_t want = m_left ? std::min<zip_uint64_t>(zip_uint64_t(std::min(maxSize, m_tokenLeft)), m_left) : 1;
        const zip_int64_t n = zip_fread(m_file, data, want);
        if (n < 0) // a read error, a wrong sum
            return Fail(Error::Damaged, QString::fromUtf8(zip_file_strerror(m_file)));
        if (zip_uint64_t(n) > m_left)
            return Fail(Error::Damaged, QStringLiteral("longer than the archive states"));
        if (!m_gate.Scan(QByteArrayView(data, n)))
            return Fail(Error::Damaged, m_gate.Fault());
        m_left -= zip_uint64_t(n);
        m_tokenLeft -= n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Fail(Error error, const QString& fault)
    {
        m_failure = error;
        m_fault = fault;
        return -1;
    }

    zip_file_t* m_file;
    zip_uint64_t m_left;
    qint64 m_tokenLeft = kMaxItemBytes;
    XmlPartGate m_gate;
    Error m_failure = Error::None;
    QString m_fault;
};

// No element of a workbook's parts lies more than a few levels deep (a
// sheet's rich text seven); a part nested deeper is no workbook's.
constexpr int kMaxDepth = 32;
// A workbook's parts declare a few namespaces, on their first element. The
// XML reader looks the prefix of every name up through all the
// declarations in force.
constexpr int kMaxNamespaceDeclarations = 64;

// A part's XML read a token at a time, within what a workbook's part may
// ask for: bytes the XmlPartGate let through before the XML reader sees
// them (no document type, no tag of many attributes, an encoding the gate
// reads as the reader does), no nesting deeper than kMaxDepth and no more
// than kMaxNamespaceDeclarations in force. Every reader of a part reads it
// through this, whole or as it unpacks.
class PartXml {
public:
    explicit PartXml(const QByteArray& xml) : m_xml(xml)
    {
        XmlPartGate gate;
        if (!gate.Scan(xml)) {
            m_failure = Error::Damaged;
            m_fault = gate.Fault();
        }
    }
    explicit PartXml(ZipPartDevice* device) : m_xml(device), m_device(device) {}

    // The next token; false at the end of the part, or once it is refused.
    bool Next()
    {
        if (m_failure != Error::None || m_xml.atEnd())
            return false;
        if (m_device)
            m_device->StartToken();
        if (m_leaving) {
            --m_depth;
            m_declared -= m_declaredAt[size_t(m_depth)];
            m_leaving = false;
        }
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++m_depth > kMaxDepth)
                return Refuse(QStringLiteral("elements nested deeper than %1").arg(kMaxDepth));
            m_declaredAt[size_t(m_depth - 1)] = int(m_xml.namespaceDeclarations().size());
            m_declared += m_declaredAt[size_t(m_depth - 1)];
            if (m_declared > kMaxNamespaceDeclarations)
                return Refuse(QStringLiteral("more than %1 namespace declarations in force").arg(kMaxNamespaceDeclarations));
            return true;
        case QXmlStreamReader::EndElement: m_leaving = true; return true;
        case QXmlStreamReader::DTD: return Refuse(QStringLiteral("a document type (<!DOCTYPE>)"));
        case QXmlStreamReader::Invalid: return false;
        default: return true;
        }
    }
    bool IsStart(QStringView name) const { return m_xml.isStartElement() && m_xml.name() == name; }
    QStringView Attribute(QLatin1String name) const { return m_xml.attributes().value(name); }
    const QXmlStreamReader& Xml() const { return m_xml; }

    // Reads past the end of the element the reader stands on.
    bool Skip()
    {
        const int depth = m_depth;
        while (Next())
            if (m_xml.isEndElement() && m_depth == depth)
                return true;
        return false;
    }
    // The text of the element the reader stands on, read past its end,
    // appended to *text up to keep characters in all (the rest read, not
    // kept); its escapes read as the characters they stand for when
    // escaped. False for an element inside it.
    bool ReadText(qsizetype keep, QString* text, bool escaped)
    {
        // Enough of the written text to make keep characters, an escape
        // cut at its end aside.
        const qsizetype wanted = std::max<qsizetype>(keep - text->size(), 0);
        const qsizetype written = escaped ? (wanted + 1) * kXstringEscapeChars : wanted;
        QString raw;
        while (Next()) {
            if (m_xml.isEndElement()) {
                text->append(escaped ? UnescapeXstring(raw).left(wanted) : raw);
                return true;
            }
            if (m_xml.isStartElement())
                return Refuse(QStringLiteral("an element inside a text, line %1").arg(m_xml.lineNumber()));
            if (m_xml.isCharacters() && raw.size() < written)
                raw.append(m_xml.text().left(written - raw.size()));
        }
        return false;
    }

    // None when the part was read whole and sound to its end; else why not.
    Error Failure() const
    {
        if (m_failure != Error::None)
            return m_failure;
        if (m_device && m_device->Failure() != Error::None)
            return m_device->Failure();
        return m_xml.hasError() || !m_xml.atEnd() ? Error::Damaged : Error::None;
    }
    // What is wrong with the part, in a few words; empty when nothing is.
    QString Fault() const
    {
        if (m_failure != Error::None)
            return m_fault;
        if (m_device && m_device->Failure() != Error::None)
            return m_device->Fault();
        if (m_xml.hasError())
            return QStringLiteral("line %1, column %2: %3").arg(m_xml.lineNumber()).arg(m_xml.columnNumber()).arg(m_xml.errorString());
        return m_xml.atEnd() ? QString() : QStringLiteral("not read to its end");
    }
    // Why the part was refused: damaged, unless it says more.
    ReadFailure Refusal(const QString& part) const
    {
        return {Failure() != Error::None ? Failure() : Error::Damaged, part, Fault()};
    }
    // How the reading of the part ended: none, or its refusal.
    ReadFailure Outcome(const QString& part) const
    {
        return Failure() == Error::None ? ReadFailure() : Refusal(part);
    }
    // Refuses the part as damaged for fault, unless a read or the XML
    // failed first (that tells more); always false.
    bool Refuse(const QString& fault)
    {
        if (m_failure != Error::None || m_xml.hasError())
            return false;
        const bool readFailed = m_device && m_device->ReadFailed();
        m_failure = readFailed ? m_device->Failure() : Error::Damaged;
        m_fault = readFailed ? m_device->Fault() : fault;
        return false;
    }

private:
    QXmlStreamReader m_xml;
    ZipPartDevice* m_device = nullptr;
    int m_depth = 0;       // of the elements open, the one just ended too
    bool m_leaving = false; // the token read last ended an element
    std::array<int, kMaxDepth> m_declaredAt {}; // the namespaces each open element declares
    int m_declared = 0;                         // and all of them
    Error m_failure = Error::None;
    QString m_fault;
};

class XlsxPackage {
public:
    // The archive reads from bytes, which must outlive it.
    ReadFailure Open(const QByteArray& bytes)
    {
        const auto readAt = [&bytes](qint64 offset, qint64 size) { return bytes.mid(offset, size); };
        if (StatedEntries(bytes.size(), readAt) > kMaxEntries)
            return TooManyEntries();
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        return OpenSource(source, &error);
    }
    // The archive reads from the file, which it closes.
    ReadFailure Open(FILE* file)
    {
        const auto readAt = [file](qint64 offset, qint64 size) {
            QByteArray data(size, '\0');
            const size_t got = fseeko(file, off_t(offset), SEEK_SET) == 0 ? std::fread(data.data(), 1, size_t(size), file) : 0;
            data.truncate(qsizetype(got));
            return data;
        };
        if (fseeko(file, 0, SEEK_END) != 0 || StatedEntries(qint64(ftello(file)), readAt) > kMaxEntries) {
            std::fclose(file);
            return TooManyEntries();
        }
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
        if (!source)
            std::fclose(file);
        return OpenSource(source, &error);
    }

    bool Has(const QString& name) const
    {
        return zip_name_locate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // The whole part, or nullopt with the reason in *failure. A part asked
    // for again comes from memory: no part is read or counted twice.
    std::optional<QByteArray> Part(const QString& name, ReadFailure* failure)
    {
        zip_stat_t stat;
        const zip_int64_t index = Locate(name, &stat, failure);
        if (index < 0)
            return std::nullopt;
        if (const auto read = m_read.find(index); read != m_read.end())
            return read->second;
        if (stat.size > kMaxPartBytes || m_total + stat.size > kMaxTotalBytes) {
            *failure = TooLargePart(name, stat.size);
            return std::nullopt;
        }
        m_total += stat.size;
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(m_archive.get(), zip_uint64_t(index), 0));
        if (!file) {
            *failure = {Error::Damaged, name, QString::fromUtf8(zip_strerror(m_archive.get()))};
            return std::nullopt;
        }
        QByteArray data(qsizetype(stat.size), '\0');
        zip_int64_t done = 0;
        zip_int64_t n = 0;
        while (done < zip_int64_t(stat.size) && (n = zip_fread(file.get(), data.data() + done, stat.size - done)) > 0)
            done += n;
        // One byte more must not come: the size the archive gave is the size.
        char extra;
        if (n >= 0 && done == zip_int64_t(stat.size))
            n = zip_fread(file.get(), &extra, 1);
        if (n != 0 || done != zip_int64_t(stat.size)) {
            *failure = {Error::Damaged, name,
                        n < 0                         ? QString::fromUtf8(zip_file_strerror(file.get()))
                        : done < zip_int64_t(stat.size) ? QStringLiteral("shorter than the archive states")
                                                        : QStringLiteral("longer than the archive states")};
            return std::nullopt;
        }
        m_read.emplace(index, data);
        return data;
    }

    // The part to read as it unpacks, if it unpacks to at most maxBytes;
    // null with the reason in *failure otherwise.
    std::unique_ptr<ZipPartDevice> Stream(const QString& name, qint64 maxBytes, ReadFailure* failure)
    {
        zip_stat_t stat;
        const zip_int64_t index = Locate(name, &stat, failure);
        if (index < 0)
            return nullptr;
        if (stat.size > zip_uint64_t(maxBytes)) {
            *failure = TooLargePart(name, stat.size);
            return nullptr;
        }
        zip_file_t* file = zip_fopen_index(m_archive.get(), zip_uint64_t(index), 0);
        if (!file) {
            *failure = {Error::Damaged, name, QString::fromUtf8(zip_strerror(m_archive.get()))};
            return nullptr;
        }
        return std::make_unique<ZipPartDevice>(file, stat.size);
    }

private:
    static ReadFailure TooLargePart(const QString& name, zip_uint64_t bytes)
    {
        return {Error::TooLarge, name, QStringLiteral("more than a workbook of its kind holds (%1 bytes unpacked)").arg(bytes)};
    }
    static ReadFailure TooManyEntries()
    {
        return {Error::TooLarge, {}, QStringLiteral("more than %1 entries in the archive").arg(kMaxEntries)};
    }

    // A file that starts as a zip archive and cannot be opened as one is a
    // damaged archive. Takes the error, which it ends.
    ReadFailure OpenSource(zip_source_t* source, zip_error_t* error)
    {
        if (source)
            m_archive.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error));
        if (source && !m_archive)
            zip_source_free(source);
        ReadFailure failure;
        if (!m_archive)
            failure = {Error::Damaged, {},
                       zip_error_code_zip(error) == ZIP_ER_NOZIP
                           ? QStringLiteral("the zip archive ends without its central directory")
                           : QStringLiteral("the zip archive: ") + QString::fromUtf8(zip_error_strerror(error))};
        zip_error_fini(error);
        return failure;
    }

    // The part's index, with its stated size in *stat; -1, and the reason
    // in *failure, when there is none, or none a workbook's writer makes:
    // packed other than stored or deflated, or unpacking to more than its
    // packed bytes honestly hold.
    zip_int64_t Locate(const QString& name, zip_stat_t* stat, ReadFailure* failure) const
    {
        const zip_int64_t index = zip_name_locate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
        zip_stat_init(stat);
        constexpr zip_uint64_t kStated = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
        const auto refuse = [&](const QString& fault) {
            *failure = {Error::Damaged, name, fault};
            return -1;
        };
        if (index < 0)
            return refuse(QStringLiteral("missing"));
        if (zip_stat_index(m_archive.get(), zip_uint64_t(index), 0, stat) != 0 || (stat->valid & kStated) != kStated)
            return refuse(QString::fromUtf8(zip_strerror(m_archive.get())));
        if (stat->comp_method != ZIP_CM_STORE && stat->comp_method != ZIP_CM_DEFLATE)
            return refuse(QStringLiteral("packed by a method no workbook uses (%1)").arg(stat->comp_method));
        const zip_uint64_t ratio = stat->size > kLargePartBytes ? kMaxLargePackingRatio : kMaxPackingRatio;
        if (stat->size / ratio > stat->comp_size)
            return refuse(QStringLiteral("unpacks to more than %1 times its packed size").arg(ratio));
        return index;
    }

    std::unique_ptr<zip_t, ZipCloser> m_archive;
    std::map<zip_int64_t, QByteArray> m_read; // by the part's index in the archive
    zip_uint64_t m_total = 0;
};

struct Relationship {
    QString id;
    QString type;
    QString target; // the part's name inside the archive
};

QString FolderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// The relationships part of a part: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
QString RelsOf(const QString& part)
{
    const QString folder = FolderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

QString ResolveTarget(const QString& sourceFolder, const QString& target)
{
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + u'/' + target);
}

// The relationships in the part of that name.
ReadFailure ReadRelationships(const QString& name, const QByteArray& part, const QString& sourceFolder,
                          std::vector<Relationship>* rels)
{
    PartXml xml(part);
    while (xml.Next()) {
        if (!xml.IsStart(u"Relationship") || xml.Attribute(QLatin1String("TargetMode")) == u"External")
            continue;
        rels->push_back({xml.Attribute(QLatin1String("Id")).toString(), xml.Attribute(QLatin1String("Type")).toString(),
                         ResolveTarget(sourceFolder, xml.Attribute(QLatin1String("Target")).toString())});
    }
    return xml.Outcome(name);
}

const Relationship* FindRel(const std::vector<Relationship>& rels, auto match)
{
    for (const Relationship& rel : rels)
        if (match(rel))
            return &rel;
    return nullptr;
}

bool TypeIs(const Relationship& rel, QStringView kind)
{
    return rel.type.endsWith(u'/' + kind.toString());
}

// The text of a string item: its <t> elements, runs included, without the
// phonetic readings, kept up to keep characters. The reader stands on the
// item's start element; false for damage.
bool ReadRichText(PartXml& xml, qsizetype keep, QString* text)
{
    const QString element = xml.Xml().name().toString();
    while (xml.Next()) {
        if (xml.Xml().isEndElement() && xml.Xml().name() == element)
            return true;
        if ((xml.IsStart(u"t") && !xml.ReadText(keep, text, true)) || (xml.IsStart(u"rPh") && !xml.Skip()))
            return false;
    }
    return false;
}

// The workbook's shared strings, packed: a graph export holds two million
// of them. Bounds of the count and of all their characters of 0 are none.
class SharedStrings {
public:
    explicit SharedStrings(qsizetype maxCount = 0, qsizetype maxChars = 0)
        : m_maxCount(maxCount), m_maxChars(maxChars)
    {
    }

    qsizetype Size() const { return qsizetype(m_texts.size()); }
    QStringView At(qsizetype i) const { return m_texts.At(size_t(i)); }
    // False when the string is one too many or its characters too many.
    bool Add(QStringView text)
    {
        const qsizetype chars = m_texts.Chars() + text.size();
        if ((m_maxCount && Size() >= m_maxCount) || (m_maxChars && chars > m_maxChars)
            || chars > qsizetype(std::numeric_limits<quint32>::max()))
            return false;
        m_texts.push_back(text);
        return true;
    }

private:
    PackedTexts m_texts;
    qsizetype m_maxCount;
    qsizetype m_maxChars;
};

// The strings of the part of that name in order, each kept up to keep
// characters.
ReadFailure ReadSharedStrings(const QString& name, PartXml& xml, qsizetype keep, SharedStrings* strings)
{
    while (xml.Next()) {
        if (!xml.IsStart(u"si"))
            continue;
        QString text;
        if (!ReadRichText(xml, keep, &text))
            return xml.Refusal(name);
        if (!strings->Add(text))
            return {Error::TooLarge, name, QStringLiteral("more strings than a workbook of its kind holds")};
    }
    return xml.Outcome(name);
}

// "BC12" as (12, 55); false for anything else or beyond the sheet's limits.
bool ParseCellRef(QStringView ref, int* row, int* column)
{
    qsizetype i = 0;
    long long col = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z' && i < 3)
        col = col * 26 + (ref[i++].unicode() - u'A' + 1);
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || i == ref.size() || !ref[i].isDigit() || !ok || col > Workbook::kMaxColumn || r < 1 || r > Workbook::kMaxRow)
        return false;
    *row = r;
    *column = int(col);
    return true;
}

// A text from the file as a message may quote it: its start.
QString Quoted(QStringView text)
{
    constexpr qsizetype kShown = 24;
    return u'"' + text.left(kShown).toString() + (text.size() > kShown ? QStringLiteral("...\"") : QStringLiteral("\""));
}

// The text of a cell as the spreadsheet shows it unformatted, kept up to
// keep characters (a value longer than that as its start, whatever its
// type); the reader stands on the start element of the cell at (row,
// column). A formula is passed, its value read.
bool ReadCell(PartXml& xml, const SharedStrings& shared, qsizetype keep, int row, int column, QString* text)
{
    const QString type = xml.Attribute(QLatin1String("t")).toString();
    QString value;
    QString inlineText;
    while (xml.Next()) {
        if (xml.Xml().isEndElement())
            break;
        if (!xml.Xml().isStartElement())
            continue;
        // A second value or inline text replaces the first.
        const bool read = xml.IsStart(u"v")    ? (value.clear(), xml.ReadText(keep, &value, type == u"str"))
                          : xml.IsStart(u"is") ? (inlineText.clear(), ReadRichText(xml, keep, &inlineText))
                                               : xml.Skip();
        if (!read)
            return false;
    }
    if (!xml.Xml().isEndElement())
        return false;
    // A value longer than kept is no number nor index to read: its start,
    // as long as kept, tells the taker it is too long.
    if (value.size() >= keep) {
        *text = value;
    } else if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= shared.Size())
            return xml.Refuse(QStringLiteral("cell %1: no shared string %2").arg(CellName(row, column), Quoted(value)));
        *text = shared.At(index).left(keep).toString();
    } else if (type == u"inlineStr") {
        *text = inlineText;
    } else if (type.isEmpty() || type == u"n") {
        bool ok = false;
        const double number = value.toDouble(&ok);
        *text = ok ? Workbook::NumberText(number) : value;
    } else {
        *text = value; // str, b, e, d: the value as written
    }
    return true;
}

// Hands every cell up to the last row and column asked for to take(row,
// column, text) in the order the part gives them, each text kept up to
// keep characters; the other cells are passed unread. False for damage or
// a cell beyond the sheet's limits. A take that answers false ends the
// reading early.
template <typename Take>
bool ReadSheet(PartXml& xml, const SharedStrings& shared, qsizetype keep, int lastRow, int lastColumn, Take take)
{
    int row = 0;
    int column = 0;
    while (xml.Next()) {
        if (xml.IsStart(u"row")) {
            bool ok = true;
            const auto r = xml.Attribute(QLatin1String("r"));
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            column = 0;
            if (!ok || row < 1 || row > Workbook::kMaxRow)
                return xml.Refuse(QStringLiteral("a row numbered %1").arg(r.isEmpty() ? QString::number(row) : Quoted(r)));
        } else if (xml.IsStart(u"c")) {
            const auto ref = xml.Attribute(QLatin1String("r"));
            if (ref.isEmpty()) {
                if (row < 1)
                    return xml.Refuse(QStringLiteral("a cell outside a row"));
                if (++column > Workbook::kMaxColumn)
                    return xml.Refuse(QStringLiteral("more than %1 cells in row %2").arg(Workbook::kMaxColumn).arg(row));
            } else if (!ParseCellRef(ref, &row, &column)) {
                return xml.Refuse(QStringLiteral("a cell named %1").arg(Quoted(ref)));
            }
            if (row > lastRow || column > lastColumn) {
                if (!xml.Skip())
                    return false;
                continue;
            }
            QString text;
            if (!ReadCell(xml, shared, keep, row, column, &text))
                return false;
            if (!take(row, column, text))
                return true;
        }
    }
    return xml.Failure() == Error::None;
}

struct SheetRef {
    QString name;
    QString relId;
};

// The sheets the workbook part of that name lists; not a workbook when the
// part is some other document's.
ReadFailure ReadSheetList(const QString& name, const QByteArray& part, std::vector<SheetRef>* sheets)
{
    PartXml xml(part);
    bool root = true;
    while (xml.Next()) {
        if (!xml.Xml().isStartElement())
            continue;
        if (std::exchange(root, false) && xml.Xml().name() != u"workbook")
            return {Error::NotWorkbook};
        if (!xml.IsStart(u"sheet"))
            continue;
        SheetRef ref{xml.Attribute(QLatin1String("name")).toString(), {}};
        // r:id, whatever the prefix of the relationships namespace.
        for (const QXmlStreamAttribute& attr : xml.Xml().attributes())
            if (attr.name() == u"id" && !attr.namespaceUri().isEmpty())
                ref.relId = attr.value().toString();
        sheets->push_back(ref);
    }
    return xml.Outcome(name);
}

// Where a workbook's parts are: the workbook part, its relationships and
// its sheets in order.
struct BookParts {
    QString workbook;
    std::vector<Relationship> rels;
    std::vector<SheetRef> sheets;

    const Relationship* SharedStrings() const
    {
        return FindRel(rels, [](const Relationship& r) { return TypeIs(r, u"sharedStrings"); });
    }
    // The sheet's part, or the failure of a sheet without one.
    const Relationship* Of(const SheetRef& sheet, ReadFailure* failure) const
    {
        const Relationship* rel = FindRel(rels, [&](const Relationship& r) { return r.id == sheet.relId; });
        if (!rel)
            *failure = {Error::Damaged, workbook, QStringLiteral("sheet %1 names no part").arg(Quoted(sheet.name))};
        return rel;
    }
};

// A package without a workbook is no workbook; a part of it that cannot be
// read, whichever, is damage.
ReadFailure ReadBookParts(XlsxPackage& package, BookParts* book)
{
    const QString packageRelsName = QStringLiteral("_rels/.rels");
    if (!package.Has(packageRelsName))
        return {Error::NotWorkbook};
    ReadFailure failure;
    const auto packageRels = package.Part(packageRelsName, &failure);
    if (!packageRels)
        return failure;
    std::vector<Relationship> rels;
    if (failure = ReadRelationships(packageRelsName, *packageRels, {}, &rels); failure.Failed())
        return failure;
    const Relationship* office = FindRel(rels, [](const Relationship& r) { return TypeIs(r, u"officeDocument"); });
    if (!office)
        return {Error::NotWorkbook};
    book->workbook = office->target;

    const QString bookRelsName = RelsOf(book->workbook);
    const auto workbookXml = package.Part(book->workbook, &failure);
    if (!workbookXml)
        return failure;
    if (failure = ReadSheetList(book->workbook, *workbookXml, &book->sheets); failure.Failed())
        return failure;
    const auto bookRelsXml = package.Part(bookRelsName, &failure);
    if (!bookRelsXml)
        return failure;
    return ReadRelationships(bookRelsName, *bookRelsXml, FolderOf(book->workbook), &book->rels);
}

bool Fail(Workbook* book, const ReadFailure& failure)
{
    return book->Fail(failure.error, failure.part, failure.fault);
}

} // namespace

bool ReadXlsx(const QByteArray& bytes, Workbook* book)
{
    book->Clear();
    XlsxPackage package;
    if (const ReadFailure opened = package.Open(bytes); opened.Failed())
        return Fail(book, opened);
    BookParts parts;
    if (const ReadFailure failure = ReadBookParts(package, &parts); failure.Failed())
        return Fail(book, failure);

    // Every text kept to keepChars characters and one, so a longer one is
    // still told longer.
    const qsizetype keep = book->ReadLimits().keepChars + 1;
    SharedStrings shared;
    ReadFailure failure;
    if (const Relationship* sst = parts.SharedStrings()) {
        const auto part = package.Part(sst->target, &failure);
        if (!part)
            return Fail(book, failure);
        PartXml xml(*part);
        if (failure = ReadSharedStrings(sst->target, xml, keep, &shared); failure.Failed())
            return Fail(book, failure);
    }

    // A part listed as several sheets is parsed once; the later sheets share its cells.
    std::map<QString, QString> parsedParts; // part name in lower case: the first sheet's name
    for (const SheetRef& ref : parts.sheets) {
        if (!book->ReadLimits().Wants(ref.name) || book->FindSheet(ref.name))
            continue;
        const Relationship* rel = parts.Of(ref, &failure);
        if (!rel)
            return Fail(book, failure);
        if (!TypeIs(*rel, u"worksheet"))
            continue; // chart sheets hold no cells
        const QString partKey = rel->target.toLower();
        if (const auto parsed = parsedParts.find(partKey); parsed != parsedParts.end()) {
            Worksheet copy = *book->FindSheet(parsed->second);
            copy.SetName(ref.name);
            book->AddSheet(ref.name) = std::move(copy);
            continue;
        }
        const auto part = package.Part(rel->target, &failure);
        if (!part)
            return Fail(book, failure);
        PartXml xml(*part);
        Worksheet& sheet = book->AddSheet(ref.name);
        const auto setCell = [&sheet](int row, int column, const QString& text) {
            sheet.SetCell(row, column, text);
            return true;
        };
        if (!ReadSheet(xml, shared, keep, book->ReadLimits().rows, book->ReadLimits().columns, setCell))
            return Fail(book, xml.Refusal(rel->target));
        parsedParts.emplace(partKey, ref.name);
    }
    return true;
}

Workbook::Streamed StreamXlsxSheet(FILE* file, const Workbook::StreamLimits& limits, const Workbook::CellSink& sink,
                                   Workbook* book)
{
    book->Clear();
    const auto fail = [book](const ReadFailure& failure) {
        Fail(book, failure);
        return Workbook::Streamed::Failed;
    };
    XlsxPackage package;
    if (const ReadFailure opened = package.Open(file); opened.Failed())
        return fail(opened);
    BookParts parts;
    ReadFailure failure = ReadBookParts(package, &parts);
    if (failure.Failed())
        return fail(failure);
    const Relationship* sheetRel = nullptr;
    for (const SheetRef& ref : parts.sheets) {
        if (ref.name != limits.sheet)
            continue;
        sheetRel = parts.Of(ref, &failure);
        if (!sheetRel)
            return fail(failure);
        if (TypeIs(*sheetRel, u"worksheet"))
            break;
        sheetRel = nullptr; // a chart sheet holds no cells
    }
    if (!sheetRel)
        return Workbook::Streamed::NoSheet;

    const qsizetype keep = limits.keepChars + 1;
    SharedStrings shared(limits.sharedStrings, limits.keptChars);
    if (const Relationship* sst = parts.SharedStrings()) {
        const auto device = package.Stream(sst->target, limits.partBytes, &failure);
        if (!device)
            return fail(failure);
        PartXml xml(device.get());
        if (failure = ReadSharedStrings(sst->target, xml, keep, &shared); failure.Failed())
            return fail(failure);
    }

    const auto device = package.Stream(sheetRel->target, limits.partBytes, &failure);
    if (!device)
        return fail(failure);
    PartXml xml(device.get());
    int lastRow = 0;
    int lastColumn = 0;
    bool inOrder = true;
    const auto take = [&](int row, int column, const QString& text) {
        inOrder = row > lastRow || (row == lastRow && column > lastColumn);
        if (!inOrder)
            return xml.Refuse(QStringLiteral("cell %1 after cell %2").arg(CellName(row, column), CellName(lastRow, lastColumn)));
        lastRow = row;
        lastColumn = column;
        return text.isEmpty() || sink(row, column, text);
    };
    // A sink that refuses the file ends the reading: its taker says why.
    if (!ReadSheet(xml, shared, keep, Workbook::kMaxRow, limits.columns, take) || !inOrder)
        return fail(xml.Refusal(sheetRel->target));
    return Workbook::Streamed::Read;
}
