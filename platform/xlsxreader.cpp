#include "platform/xlsxreader.h"

#include "platform/workbook.h"

#include <QDir>
#include <QXmlStreamReader>

#include <zip.h>

#include <map>
#include <memory>
#include <optional>

namespace {

using Error = Workbook::Error;

// A parameter workbook's parts are a few KB each (some 35 KB packed in
// all); these keep a damaged or hostile archive from taking the memory and
// time of the user-interface thread. Every part is read at most once.
constexpr zip_uint64_t kMaxPartBytes = 2u << 20;
constexpr zip_uint64_t kMaxTotalBytes = 8u << 20;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class XlsxPackage {
public:
    // The archive reads from bytes, which must outlive it.
    bool Open(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source)
            m_archive.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        if (source && !m_archive)
            zip_source_free(source);
        zip_error_fini(&error);
        return m_archive != nullptr;
    }

    bool Has(const QString& name) const
    {
        return zip_name_locate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // The whole part, or nullopt with the reason in *error. A part asked
    // for again comes from memory: no part is read or counted twice.
    std::optional<QByteArray> Part(const QString& name, Error* error)
    {
        const zip_int64_t index = zip_name_locate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index < 0 || zip_stat_index(m_archive.get(), zip_uint64_t(index), 0, &stat) != 0
            || !(stat.valid & ZIP_STAT_SIZE)) {
            *error = Error::Damaged;
            return std::nullopt;
        }
        if (const auto read = m_read.find(index); read != m_read.end())
            return read->second;
        if (stat.size > kMaxPartBytes || m_total + stat.size > kMaxTotalBytes) {
            *error = Error::TooLarge;
            return std::nullopt;
        }
        m_total += stat.size;
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(m_archive.get(), zip_uint64_t(index), 0));
        QByteArray data(qsizetype(stat.size), '\0');
        zip_int64_t done = 0;
        while (file && done < zip_int64_t(stat.size)) {
            const zip_int64_t n = zip_fread(file.get(), data.data() + done, stat.size - done);
            if (n <= 0)
                break;
            done += n;
        }
        // One byte more must not come: the size the archive gave is the size.
        char extra;
        if (!file || done != zip_int64_t(stat.size) || zip_fread(file.get(), &extra, 1) != 0) {
            *error = Error::Damaged;
            return std::nullopt;
        }
        m_read.emplace(index, data);
        return data;
    }

private:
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

bool ReadRelationships(const QByteArray& xml, const QString& sourceFolder, std::vector<Relationship>* rels)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"Relationship")
            continue;
        const auto attrs = reader.attributes();
        if (attrs.value(QLatin1String("TargetMode")) != u"External")
            rels->push_back({attrs.value(QLatin1String("Id")).toString(), attrs.value(QLatin1String("Type")).toString(),
                             ResolveTarget(sourceFolder, attrs.value(QLatin1String("Target")).toString())});
    }
    return !reader.hasError();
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
// phonetic readings. The reader stands on the item's start element.
QString ReadRichText(QXmlStreamReader& reader)
{
    const QString element = reader.name().toString();
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == element)
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"t")
            text += reader.readElementText();
        else if (reader.name() == u"rPh")
            reader.skipCurrentElement();
    }
    return text;
}

bool ReadSharedStrings(const QByteArray& xml, QStringList* strings)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            strings->append(ReadRichText(reader));
    }
    return !reader.hasError();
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

// The text of a cell as the spreadsheet shows it unformatted; the reader
// stands on the cell's start element.
bool ReadCell(QXmlStreamReader& reader, const QStringList& shared, QString* text)
{
    const QString type = reader.attributes().value(QLatin1String("t")).toString();
    QString value;
    QString inlineText;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"c")
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"v")
            value = reader.readElementText();
        else if (reader.name() == u"is")
            inlineText = ReadRichText(reader);
        else
            reader.skipCurrentElement();
    }
    if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= shared.size())
            return false;
        *text = shared[index];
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

bool ReadSheet(const QByteArray& xml, const QStringList& shared, Worksheet* sheet)
{
    QXmlStreamReader reader(xml);
    int row = 0;
    int column = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"row") {
            bool ok = true;
            const auto r = reader.attributes().value(QLatin1String("r"));
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            column = 0;
            if (!ok || row < 1 || row > Workbook::kMaxRow)
                return false;
        } else if (reader.name() == u"c") {
            const auto ref = reader.attributes().value(QLatin1String("r"));
            if (ref.isEmpty()) {
                if (row < 1 || ++column > Workbook::kMaxColumn)
                    return false;
            } else if (!ParseCellRef(ref, &row, &column)) {
                return false;
            }
            QString text;
            if (!ReadCell(reader, shared, &text))
                return false;
            sheet->SetCell(row, column, text);
        }
    }
    return !reader.hasError();
}

struct SheetRef {
    QString name;
    QString relId;
};

bool ReadSheetList(const QByteArray& xml, std::vector<SheetRef>* sheets)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"sheet")
            continue;
        SheetRef ref{reader.attributes().value(QLatin1String("name")).toString(), {}};
        // r:id, whatever the prefix of the relationships namespace.
        for (const QXmlStreamAttribute& attr : reader.attributes())
            if (attr.name() == u"id" && !attr.namespaceUri().isEmpty())
                ref.relId = attr.value().toString();
        sheets->push_back(ref);
    }
    return !reader.hasError();
}

} // namespace

bool ReadXlsx(const QByteArray& bytes, Workbook* book)
{
    book->Clear();
    XlsxPackage package;
    if (!package.Open(bytes))
        return book->Fail(Error::NotWorkbook);
    Error error = Error::None;
    auto part = [&](const QString& name) { return package.Part(name, &error); };

    const auto packageRels = part(QStringLiteral("_rels/.rels"));
    std::vector<Relationship> rels;
    if (!packageRels || !ReadRelationships(*packageRels, {}, &rels))
        return book->Fail(error == Error::None ? Error::NotWorkbook : error);
    const Relationship* office = FindRel(rels, [](const Relationship& r) { return TypeIs(r, u"officeDocument"); });
    if (!office || !package.Has(office->target))
        return book->Fail(Error::NotWorkbook);
    const QString workbookPart = office->target;

    std::vector<Relationship> bookRels;
    std::vector<SheetRef> sheets;
    const auto bookRelsXml = part(RelsOf(workbookPart));
    const auto workbookXml = part(workbookPart);
    if (!bookRelsXml || !workbookXml || !ReadRelationships(*bookRelsXml, FolderOf(workbookPart), &bookRels)
        || !ReadSheetList(*workbookXml, &sheets))
        return book->Fail(error == Error::None ? Error::Damaged : error);

    QStringList shared;
    if (const Relationship* sst = FindRel(bookRels, [](const Relationship& r) { return TypeIs(r, u"sharedStrings"); })) {
        const auto xml = part(sst->target);
        if (!xml || !ReadSharedStrings(*xml, &shared))
            return book->Fail(error == Error::None ? Error::Damaged : error);
    }

    // A part listed as several sheets is parsed once; the later sheets share its cells.
    std::map<QString, QString> parsedParts; // part name in lower case: the first sheet's name
    for (const SheetRef& ref : sheets) {
        if (!book->ReadLimits().Wants(ref.name) || book->FindSheet(ref.name))
            continue;
        const Relationship* rel = FindRel(bookRels, [&](const Relationship& r) { return r.id == ref.relId; });
        if (!rel)
            return book->Fail(Error::Damaged);
        if (!TypeIs(*rel, u"worksheet"))
            continue; // chart sheets hold no cells
        const QString partKey = rel->target.toLower();
        if (const auto parsed = parsedParts.find(partKey); parsed != parsedParts.end()) {
            Worksheet copy = *book->FindSheet(parsed->second);
            copy.SetName(ref.name);
            book->AddSheet(ref.name) = std::move(copy);
            continue;
        }
        const auto xml = part(rel->target);
        if (!xml || !ReadSheet(*xml, shared, &book->AddSheet(ref.name)))
            return book->Fail(error == Error::None ? Error::Damaged : error);
        parsedParts.emplace(partKey, ref.name);
    }
    return true;
}
