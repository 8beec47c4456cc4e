#pragma once
// Workbooks made part by part, as another writer (or a hostile one) may make
// them: for the tests of the workbook readers and the fuzz seeds.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

// A part's name in the archive and its bytes.
using ZipParts = std::vector<std::pair<QByteArray, QByteArray>>;

// An archive of the parts in order, each packed by method at its best and,
// when a time is given, stamped with it (so the same parts make the same
// bytes); false when it cannot be written.
inline bool WriteZipParts(const QString& path, const ZipParts& parts, zip_int32_t method = ZIP_CM_DEFLATE,
                          const QDateTime& stamp = {})
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool added = true;
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE) : -1;
        if (index < 0)
            zip_source_free(source);
        added = added && index >= 0 && zip_set_file_compression(archive, zip_uint64_t(index), method, 9) == 0
                && (!stamp.isValid() || zip_file_set_mtime(archive, zip_uint64_t(index), std::time_t(stamp.toSecsSinceEpoch()), 0) == 0);
    }
    return zip_close(archive) == 0 && added;
}

// The parts of an archive by name; none when it is no archive.
inline std::map<QByteArray, QByteArray> ReadZipParts(const QByteArray& bytes)
{
    std::map<QByteArray, QByteArray> parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (source && !archive)
        zip_source_free(source);
    zip_error_fini(&error);
    if (!archive)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !file)
            continue;
        QByteArray data(qsizetype(stat.size), '\0');
        data.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(file, data.data(), stat.size))));
        zip_fclose(file);
        parts[QByteArray(stat.name)] = data;
    }
    zip_discard(archive);
    return parts;
}

// The relationship type of a part of a workbook: "worksheet", "sharedStrings".
inline QByteArray WorkbookRelationship(const char* id, const char* type, const char* target)
{
    return QByteArray("<Relationship Id=\"") + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "relationships/" + type + "\" Target=\"" + target + "\"/>";
}

// The parts that make an archive a workbook: its sheets (<sheet .../>
// elements whose r:id names a relationship) and the workbook's
// relationships; the parts they name are the caller's, in folder xl.
inline ZipParts WorkbookParts(const QByteArray& sheets, const QByteArray& relationships)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return {
        {"_rels/.rels", "<Relationships>" + WorkbookRelationship("a", "officeDocument", "xl/workbook.xml") + "</Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns:r=\"" + rel + "\"><sheets>" + sheets + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships>" + relationships + "</Relationships>"},
    };
}
