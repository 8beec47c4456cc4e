#pragma once
// The tools' comma-separated text file: every line ends with CR LF, fields
// are separated by ",". A field holding a comma or a quote is quoted; other
// fields are written as they are. Older files end each line with a NUL byte
// before the CR LF and none after the last line: they read the same, and so
// do files whose lines end with LF alone or CR alone.
#include <QFile>

#include <functional>
#include <vector>

class CCsvFile : public QFile {
public:
    using QFile::QFile;

    // Writes the lines at the current position; 0 when a write failed.
    int WriteLines(const std::vector<QString>& lines);
    // The bytes WriteLines writes.
    static QByteArray LinesBytes(const std::vector<QString>& lines);
    // Appends the lines read from the current position; 0 when a read failed.
    virtual int ReadLines(std::vector<QString>& lines);

    // The lines of a file's bytes as ReadLines reads them, one call each,
    // and how many there are (counted without making any).
    static void ForEachLine(QByteArrayView data, const std::function<void(const QString&)>& onLine);
    // The same lines as their bytes, for a reader that splits them as bytes.
    static void ForEachLineOfBytes(QByteArrayView data, const std::function<void(QByteArrayView)>& onLine);
    static std::size_t CountLines(QByteArrayView data);
    // A line up to the NUL an older file's writer ended it with.
    static QString LineText(const QString& line);
    // A line as a message names it: its text, only its start when long.
    static QString ShownLine(const QString& line);
    static QString ShownLine(QByteArrayView line);

    static QString JoinFields(const std::vector<QString>& fields);
    // Appends the fields of a line; a line ending in a comma ends in an
    // empty field, an empty line has none.
    static int SplitFields(QString line, std::vector<QString>& fields);
    // The same for a reader that takes at most maxFields fields of at most
    // maxChars characters: 0 once the line holds more or a longer one,
    // which is split no further (the fields before it appended).
    static int SplitFields(const QString& line, std::vector<QString>& fields, std::size_t maxFields, qsizetype maxChars);
    // The same over a line's bytes, each field decoded as it ends: a long
    // line is never decoded whole.
    static int SplitFieldsOfBytes(QByteArrayView line, std::vector<QString>& fields, std::size_t maxFields,
                                  qsizetype maxChars);
};
