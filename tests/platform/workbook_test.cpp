#include "platform/workbook.h"
#include "platform/workbookwriter.h"
#include "platform/xmlpartgate.h"
#include "testing/zipparts.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Parts = std::map<QString, QByteArray>;

// Parts packed by method (deflated unless told).
void WriteZip(const QString& path, const Parts& parts, zip_int32_t method = ZIP_CM_DEFLATE)
{
    ZipParts list;
    for (const auto& [name, data] : parts)
        list.emplace_back(name.toUtf8(), data);
    ASSERT_TRUE(WriteZipParts(path, list, method));
}

// A workbook as another writer may make it: an absolute part name, inline
// and rich-text strings, cells and rows without their references.
Parts ForeignWorkbook(const QByteArray& sheetData)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"a\" Type=\"" + rel + "/officeDocument\" Target=\"/xl/book.xml\"/>"
                        "</Relationships>"},
        {"xl/book.xml", "<workbook xmlns:x=\"" + rel + "\"><sheets><sheet name=\"Data\" x:id=\"s1\"/></sheets></workbook>"},
        {"xl/_rels/book.xml.rels", "<Relationships>"
                                   "<Relationship Id=\"s1\" Type=\"" + rel + "/worksheet\" Target=\"sheets/one.xml\"/>"
                                   "<Relationship Id=\"t\" Type=\"" + rel + "/sharedStrings\" Target=\"/xl/strings.xml\"/>"
                                   "</Relationships>"},
        {"xl/strings.xml", "<sst><si><t>plain</t></si><si><r><t>ri</t></r><r><rPr/><t>ch</t></r><rPh><t>x</t></rPh></si></sst>"},
        {"xl/sheets/one.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
}

TEST(Workbook, ReadsCellsOfAnotherWriter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.xlsx");
    WriteZip(path, ForeignWorkbook("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>in</t></is></c><c t=\"s\"><v>1</v></c>"
                                   "<c r=\"D1\"><f>A1</f><v>1.5E1</v></c></row>"
                                   "<row><c><v>0.1</v></c><c t=\"str\"><v>=x</v></c></row>"));
    Workbook book;
    ASSERT_TRUE(book.Read(path));
    const Worksheet* sheet = book.FindSheet("Data");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Cell(1, 1), "in");
    EXPECT_EQ(sheet->Cell(1, 2), "rich");
    EXPECT_EQ(sheet->Cell(1, 3), "");
    EXPECT_EQ(sheet->Cell(1, 4), "15");
    EXPECT_EQ(sheet->Cell(2, 1), "0.1");
    EXPECT_EQ(sheet->Cell(2, 2), "=x");
    EXPECT_EQ(sheet->LastRow(), 2);
    EXPECT_EQ(sheet->LastColumn(1), 4);
}

TEST(Workbook, RefusesDamagedWorkbooks)
{
    const struct {
        QByteArray sheetData;
        const char* why;
    } cases[] = {
        {"<row><c t=\"s\"><v>2</v></c></row>", "a shared string past the table"},
        {"<row><c t=\"s\"><v>-1</v></c></row>", "a negative shared string"},
        {"<row><c r=\"A0\"><v>1</v></c></row>", "row 0"},
        {"<row><c r=\"XFE1\"><v>1</v></c></row>", "a column past the last"},
        {"<row r=\"1048577\"><c><v>1</v></c></row>", "a row past the last"},
        {"<row><c r=\"1\"><v>1</v></c></row>", "a reference without a column"},
        {"<row><c><v>1</v></row>", "broken XML"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        WriteZip(path, ForeignWorkbook(c.sheetData));
        Workbook book;
        EXPECT_FALSE(book.Read(path)) << c.why;
        EXPECT_EQ(book.LastError(), Workbook::Error::Damaged) << c.why;
        EXPECT_EQ(book.FindSheet("Data"), nullptr) << c.why;
    }

    QTemporaryDir dir;
    Parts missing = ForeignWorkbook("");
    missing.erase("xl/sheets/one.xml");
    WriteZip(dir.filePath("m.xlsx"), missing);
    Workbook book;
    EXPECT_FALSE(book.Read(dir.filePath("m.xlsx")));
    EXPECT_EQ(book.LastError(), Workbook::Error::Damaged);
    EXPECT_FALSE(book.Read(dir.filePath("none.xlsx")));
    EXPECT_EQ(book.LastError(), Workbook::Error::CannotOpen);
}

// A damaged file is refused naming the part and what is wrong with it, read
// whole or as it unpacks; a package without a workbook is no workbook,
// whatever part of a workbook is damaged is damage, _rels/.rels too.
TEST(Workbook, TellsWhichPartIsDamagedAndHow)
{
    using E = Workbook::Error;
    const auto latin1 = [](QByteArray part, const char* text) { return part.replace(text, QByteArray(text) + "\xE9"); };
    QByteArray manyAttributes;
    for (int i = 0; i < XmlPartGate::kMaxAttributes; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    const struct {
        const char* why;
        std::function<void(Parts&)> damage;
        E error;
        QString part;
        QString fault;
    } cases[] = {
        {"a Latin-1 byte in a shared string", [&](Parts& p) { p["xl/strings.xml"] = latin1(p["xl/strings.xml"], "plain"); },
         E::Damaged, "xl/strings.xml", "not UTF-8"},
        {"a Chinese text cut mid-character",
         [](Parts& p) { p["xl/sheets/one.xml"].replace("<t>in</t>", "<t>\xE6\xB0</t>"); }, E::Damaged,
         "xl/sheets/one.xml", "not UTF-8"},
        {"a document type", [](Parts& p) { p["xl/sheets/one.xml"].prepend("<!DOCTYPE worksheet>"); }, E::Damaged,
         "xl/sheets/one.xml", "a document type (<!DOCTYPE>)"},
        {"an encoding the workbook part names",
         [](Parts& p) { p["xl/book.xml"].prepend("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"); }, E::Damaged,
         "xl/book.xml", "the encoding \"ISO-8859-1\" (only UTF-8 and UTF-16 are read)"},
        {"too many attributes", [&](Parts& p) { p["xl/_rels/book.xml.rels"].replace("<Relationship ", "<Relationship" + manyAttributes + ' '); },
         E::Damaged, "xl/_rels/book.xml.rels", "an element of more than 64 attributes"},
        {"a shared string past the table",
         [](Parts& p) { p["xl/sheets/one.xml"].replace("<c t=\"s\"><v>1</v>", "<c t=\"s\"><v>2</v>"); }, E::Damaged,
         "xl/sheets/one.xml", "cell B1: no shared string \"2\""},
        {"a part missing", [](Parts& p) { p.erase("xl/sheets/one.xml"); }, E::Damaged, "xl/sheets/one.xml", "missing"},
        {"a Latin-1 byte in the package's relationships", [&](Parts& p) { p["_rels/.rels"] = latin1(p["_rels/.rels"], "Id=\"a"); },
         E::Damaged, "_rels/.rels", "not UTF-8"},
        {"broken XML in the package's relationships", [](Parts& p) { p["_rels/.rels"].chop(3); }, E::Damaged,
         "_rels/.rels", "line 1, column 231: Premature end of document."},
        {"no package relationships", [](Parts& p) { p.erase("_rels/.rels"); }, E::NotWorkbook, "", ""},
        {"a package without a workbook", [](Parts& p) { p["_rels/.rels"] = "<Relationships/>"; }, E::NotWorkbook, "", ""},
        {"another document", [](Parts& p) { p["xl/book.xml"] = "<document><body/></document>"; }, E::NotWorkbook, "", ""},
    };
    Workbook::StreamLimits limits;
    limits.sheet = "Data";
    limits.fileBytes = limits.partBytes = 1 << 20;
    const auto none = [](int, int, QStringView) { return true; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        Parts parts = ForeignWorkbook("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>in</t></is></c><c t=\"s\"><v>1</v></c></row>");
        c.damage(parts);
        WriteZip(path, parts);
        Workbook book;
        EXPECT_FALSE(book.Read(path));
        EXPECT_EQ(book.LastError(), c.error);
        EXPECT_EQ(book.FailedPart(), c.part);
        EXPECT_EQ(book.Fault(), c.fault);
        EXPECT_EQ(book.Stream(path, limits, none), Workbook::Streamed::Failed);
        EXPECT_EQ(book.LastError(), c.error) << "streamed";
        EXPECT_EQ(book.FailedPart(), c.part) << "streamed";
        EXPECT_EQ(book.Fault(), c.fault) << "streamed";
    }

    // An archive cut short: damaged, whatever part it cut.
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.xlsx");
    WriteZip(path, ForeignWorkbook({}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2));
    file.close();
    Workbook book;
    EXPECT_FALSE(book.Read(path));
    EXPECT_EQ(book.LastError(), E::Damaged);
    EXPECT_EQ(book.Fault(), "the zip archive ends without its central directory");
}

// The workbook at path read whole and streamed: either way its sheet
// "Data" holds 7 in A1, or (unless read) it is refused as damaged.
// The texts of sheet "Data" as the reader hands them on while it unpacks,
// each kept up to keepChars characters; none when the file is refused.
std::optional<QStringList> StreamedData(Workbook& book, const QString& path, qsizetype keepChars = Workbook::kMaxCellChars)
{
    Workbook::StreamLimits limits;
    limits.sheet = "Data";
    limits.fileBytes = limits.partBytes = 1 << 20;
    limits.keepChars = keepChars;
    QStringList streamed;
    const auto keep = [&streamed](int, int, QStringView text) {
        streamed.append(text.toString());
        return true;
    };
    if (book.Stream(path, limits, keep) != Workbook::Streamed::Read)
        return std::nullopt;
    return streamed;
}

void ExpectSevenReadOrDamaged(const QString& path, bool read)
{
    Workbook book;
    EXPECT_EQ(book.Read(path), read);
    if (read) {
        ASSERT_NE(book.FindSheet("Data"), nullptr);
        EXPECT_EQ(book.FindSheet("Data")->Cell(1, 1), "7");
    } else {
        EXPECT_EQ(book.LastError(), Workbook::Error::Damaged);
    }
    Workbook::StreamLimits limits;
    limits.sheet = "Data";
    limits.fileBytes = limits.partBytes = 1 << 20;
    QStringList cells;
    const auto keep = [&cells](int, int, QStringView text) {
        cells.append(text.toString());
        return true;
    };
    EXPECT_EQ(book.Stream(path, limits, keep), read ? Workbook::Streamed::Read : Workbook::Streamed::Failed);
    if (read) {
        EXPECT_EQ(cells.value(0), "7");
    } else {
        EXPECT_EQ(book.LastError(), Workbook::Error::Damaged);
    }
}

// Cell A1 of 7, then about bytes of elements of one pseudo-random letter
// each with blanks between them: the more blanks, the denser it packs (20:
// some 18 times, 60: some 40 times).
QByteArray SparseSheetData(qsizetype bytes, int blanks)
{
    QByteArray xml = "<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>";
    quint32 seed = 1;
    while (xml.size() < bytes) {
        seed = seed * 1664525u + 1013904223u;
        xml += QByteArray(blanks, ' ') + "<y a=\"" + char('a' + (seed >> 24) % 26) + "\"/>";
    }
    return xml;
}

// What no workbook's writer makes is refused before it is read, read whole
// or as it unpacks: a part packed by another method than stored or
// deflated, one that unpacks to more than a hundred times its packed
// bytes (a part of more than a megabyte: 32 times), a document type (whose entities would let a few bytes expand
// without end), elements nested deeper than a workbook's, an element of
// more attributes or more namespace declarations in force than a
// workbook's (the XML reader's work grows with the square of them).
TEST(Workbook, RefusesPartsNoWorkbookWriterMakes)
{
    const QByteArray cell = "<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>";
    const auto nested = [&cell](int depth) {
        return cell + "<row r=\"2\"><c r=\"A2\">" + QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth)
               + "</c></row>";
    };
    const auto attributes = [](const char* name, int count) {
        QByteArray list;
        for (int i = 0; i < count; ++i)
            list += ' ' + QByteArray(name) + QByteArray::number(i) + "=\"u\"";
        return list;
    };
    // Rows from 2 on, each declaring namespaces on itself and its cell.
    const auto declaring = [&](int onRow, int onCell, int rows = 1) {
        QByteArray xml;
        for (int r = 2; r < 2 + rows; ++r)
            xml += "<row r=\"" + QByteArray::number(r) + "\"" + attributes("xmlns:a", onRow) + "><c"
                   + attributes("xmlns:b", onCell) + "><v>1</v></c></row>";
        return xml;
    };
    // Quotes and equals signs where they make no attribute.
    const QByteArray equals(100, '=');
    const QByteArray noAttributes = "<!-- don't " + equals + " --><?pi it's " + equals + "?><row r=\"2\">"
                                    "<c r=\"A2\" t=\"str\"><v><![CDATA[it's " + equals + "]]></v></c></row>";
    // In UTF-16 these characters hold the bytes of '<' and '='.
    const QByteArray wideText = "<row r=\"2\"><c r=\"A2\" t=\"str\"><v>" + QString(u'\u4E3C').toUtf8()
                                + QString(100, u'\u4E3D').toUtf8() + "</v></c></row>";
    const QByteArray doctype = "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaa\">]>";

    const struct {
        const char* why;
        QByteArray sheetData;
        zip_int32_t method;
        QByteArray prolog = {};
        bool read = false;
        bool utf16 = false;
    } cases[] = {
        {"deflated", cell + QByteArray(2000, ' '), ZIP_CM_DEFLATE, {}, true},
        {"stored", cell, ZIP_CM_STORE, {}, true},
        {"packed by bzip2", cell, ZIP_CM_BZIP2},
        {"deflated to less than a hundredth", cell + QByteArray(200000, ' '), ZIP_CM_DEFLATE},
        {"a small part deflated to a 40th", SparseSheetData(512 << 10, 60), ZIP_CM_DEFLATE, {}, true},
        {"a document type", cell + "<row r=\"2\"><c r=\"A2\" t=\"str\"><v>&a;</v></c></row>", ZIP_CM_STORE, doctype},
        {"nested as deep as a workbook may", nested(28), ZIP_CM_STORE, {}, true},
        {"nested deeper", nested(29), ZIP_CM_STORE},
        {"as many attributes as a workbook may", cell + "<row r=\"2\"" + attributes("a", 63) + "/>", ZIP_CM_STORE, {}, true},
        {"an element of more attributes", cell + "<row r=\"2\"" + attributes("a", 64) + "/>", ZIP_CM_STORE},
        {"as many namespaces in force as a workbook may", cell + declaring(32, 32), ZIP_CM_STORE, {}, true},
        {"more namespaces in force", cell + declaring(32, 33), ZIP_CM_STORE},
        {"namespaces declared again and again", cell + declaring(40, 0, 100), ZIP_CM_STORE, {}, true},
        {"no attributes in a comment, an instruction or character data", cell + noAttributes, ZIP_CM_STORE, {}, true},
        {"more attributes after them", cell + noAttributes + "<row r=\"3\"" + attributes("a", 64) + "/>", ZIP_CM_STORE},
        {"UTF-16", cell + wideText, ZIP_CM_STORE, {}, true, true},
        {"more attributes in UTF-16", cell + "<row r=\"2\"" + attributes("a", 64) + "/>", ZIP_CM_STORE, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        Parts parts = ForeignWorkbook(c.sheetData);
        QByteArray& sheet = parts["xl/sheets/one.xml"];
        sheet.prepend(c.prolog);
        if (c.utf16)
            sheet = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(QString::fromUtf8(sheet));
        WriteZip(path, parts, c.method);
        ExpectSevenReadOrDamaged(path, c.read);
    }
}

// The part's text (given in UTF-8) in the encoding, after its byte-order
// mark when asked.
QByteArray Encoded(QStringConverter::Encoding encoding, const QByteArray& text, bool mark = false)
{
    return QStringEncoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default)(
        QString::fromUtf8(text));
}

// A part is read only in the encoding the XML reader reads it in, which the
// gate before it must read it in too: the one the first bytes tell, which
// the declaration may only name again; and never with a document type.
// The streamed path hands the gate the bytes as they unpack, so the gate
// must come to the same answer however they are cut.
TEST(Workbook, ReadsAPartOnlyAsTheXmlReaderReadsIt)
{
    using E = QStringConverter;
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>";
    const auto declaring = [](const char* encoding) {
        return "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding) + "\" standalone=\"yes\"?>\r\n";
    };
    const QByteArray utf8Mark = "\xEF\xBB\xBF";
    // UTF-16 declared without a mark is read in the machine's byte order.
    const bool bigEndian = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    const E::Encoding machineOrder = bigEndian ? E::Utf16BE : E::Utf16LE;
    const E::Encoding otherOrder = bigEndian ? E::Utf16LE : E::Utf16BE;
    const struct {
        const char* why;
        QByteArray part;
        bool read;
    } cases[] = {
        {"UTF-8 as our writer declares it", declaring("UTF-8") + sheet, true},
        {"utf-8 in single quotes, spaced over lines", "<?xml version='1.0'\r\n\tencoding = 'utf-8' ?>" + sheet, true},
        {"a declaration without an encoding", "<?xml version=\"1.0\"?>" + sheet, true},
        {"UTF-8 after its byte-order mark", utf8Mark + declaring("UTF-8") + sheet, true},
        {"UTF-16 after a little-endian mark", Encoded(E::Utf16LE, declaring("UTF-16") + sheet, true), true},
        {"utf-16 after a big-endian mark", Encoded(E::Utf16BE, declaring("utf-16") + sheet, true), true},
        {"UTF-16 without a mark in the machine's byte order", Encoded(machineOrder, declaring("UTF-16") + sheet), true},
        {"UTF-16 without a mark in the other byte order, undeclared", Encoded(otherOrder, sheet), true},
        {"an instruction whose name starts with xml", "<?xml-stylesheet href=\"a\"?>" + sheet, true},
        {"another encoding", declaring("ISO-8859-1") + sheet, false},
        {"another encoding in lower case", declaring("windows-1252") + sheet, false},
        {"a name the XML reader takes for UTF-8", declaring("UTF8") + sheet, false},
        {"UTF-16 named with its byte order", Encoded(E::Utf16LE, declaring("utf-16le") + sheet, true), false},
        {"a second encoding", "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"ISO-8859-1\"?>" + sheet, false},
        {"UTF-16 declared in UTF-8", declaring("UTF-16") + sheet, false},
        {"UTF-16 declared after a UTF-8 mark", utf8Mark + declaring("UTF-16") + sheet, false},
        {"UTF-8 declared after a UTF-16 mark", Encoded(E::Utf16LE, declaring("UTF-8") + sheet, true), false},
        {"UTF-8 declared in UTF-16 without a mark", Encoded(E::Utf16BE, declaring("UTF-8") + sheet), false},
        {"UTF-16 declared without a mark in the other byte order", Encoded(otherOrder, declaring("UTF-16") + sheet), false},
        {"UTF-32 after a little-endian mark", Encoded(E::Utf32LE, sheet, true), false},
        {"UTF-32 after a big-endian mark", Encoded(E::Utf32BE, sheet, true), false},
        {"UTF-32 little-endian without a mark", Encoded(E::Utf32LE, sheet), false},
        {"UTF-32 big-endian without a mark", Encoded(E::Utf32BE, sheet), false},
        {"a declaration longer than a workbook's", "<?xml version=\"1.0\"" + QByteArray(110, ' ') + "?>" + sheet, false},
        {"a document type", "<!DOCTYPE worksheet>" + sheet, false},
        {"attribute lists declared after the declaration",
         declaring("UTF-8") + "<!DOCTYPE worksheet [<!ATTLIST c x CDATA \"\">]>" + sheet, false},
        {"a section other than character data", QByteArray(sheet).replace("<v>", "<v><![IGNORE[1]]>"), false},
        {"a UTF-8 sequence cut short before markup", QByteArray(sheet).replace("7", "7\xE6\xB0"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(XmlPartGate().Scan(c.part), c.read);
        for (qsizetype at = 1; at < c.part.size(); ++at) {
            XmlPartGate gate;
            const bool passed = gate.Scan(QByteArrayView(c.part).first(at));
            if ((passed && gate.Scan(QByteArrayView(c.part).sliced(at))) != c.read) {
                ADD_FAILURE() << "cut at byte " << at;
                break;
            }
        }
        XmlPartGate bytewise;
        bool passed = true;
        for (const char& byte : c.part)
            passed = bytewise.Scan(QByteArrayView(&byte, 1));
        EXPECT_EQ(passed, c.read) << "a byte at a time";

        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        Parts parts = ForeignWorkbook({});
        parts["xl/sheets/one.xml"] = c.part;
        WriteZip(path, parts);
        ExpectSevenReadOrDamaged(path, c.read);
    }
}

// A value longer than a reader keeps is handed on as its start, which tells
// the reader it is too long, never read as the number or index its start
// would be.
TEST(Workbook, AValueLongerThanKeptIsHandedOnAsItsStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.xlsx");
    WriteZip(path, ForeignWorkbook("<row r=\"1\"><c r=\"A1\"><v>" + QByteArray(300, '0') + "2</v></c>"
                                   "<c r=\"B1\"><v>1." + QByteArray(260, '0') + "E+3</v></c>"
                                   "<c r=\"C1\" t=\"s\"><v>" + QByteArray(300, '0') + "1</v></c>"
                                   "<c r=\"D1\"><v>" + QByteArray(7, '0') + "1.5</v></c>"
                                   "<c r=\"E1\" t=\"inlineStr\"><is><t>" + QByteArray("_x0031_").repeated(20) + "</t></is></c></row>"));
    const QStringList expected {QString(11, u'0'), "1." + QString(9, u'0'), QString(11, u'0'), "1.5", QString(11, u'1')};
    Workbook::Limits limits;
    limits.keepChars = 10;
    Workbook book;
    ASSERT_TRUE(book.Read(path, limits));
    QStringList read;
    book.FindSheet("Data")->ForEachCell([&read](int, int, const QString& text) { read.append(text); });
    EXPECT_EQ(read, expected);

    EXPECT_EQ(StreamedData(book, path, 10), expected);
}

// A cell's text holds characters XML cannot carry as "_xHHHH_", the
// character of hexadecimal code HHHH: shared, inline and formula texts are
// read as the characters they stand for, numbers as written.
TEST(Workbook, ReadsEscapesAsTheCharactersTheyStandFor)
{
    const struct {
        QByteArray written;
        QString text;
    } cases[] = {
        {"_x0032_", "2"},
        {"_x005F_x0041_", "_x0041_"},
        {"a_x000D__x000A_b_x0001_", "a\r\nb\x01"},
        {"_x004a__x6C34_", QString::fromUtf8("J水")},
        {"__x0041__", "_A_"},
        {"_x0041 _x00G1_ _X0041_ _x041_", "_x0041 _x00G1_ _X0041_ _x041_"}, // no escapes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        Parts parts = ForeignWorkbook("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
                                      + c.written + "</t></is></c><c r=\"C1\" t=\"str\"><f>A1</f><v>" + c.written
                                      + "</v></c><c r=\"D1\"><v>_x0032_</v></c></row>");
        parts["xl/strings.xml"].replace("</sst>", "<si><r><t>" + c.written + "</t></r></si></sst>");
        WriteZip(path, parts);
        const QStringList expected {c.text, c.text, c.text, "_x0032_"};
        Workbook book;
        ASSERT_TRUE(book.Read(path));
        QStringList read;
        book.FindSheet("Data")->ForEachCell([&read](int, int, const QString& text) { read.append(text); });
        EXPECT_EQ(read, expected);
        EXPECT_EQ(StreamedData(book, path), expected);
    }
}

// What the writer writes reads back as it went out, whatever the text: control
// characters, a carriage return, texts that read as escapes.
TEST(Workbook, WrittenTextsReadBackAsTheyWentOut)
{
    const QStringList texts {"A\x01" "B", "C\rD", "E\r\nF\tG\n", "_x0041_", "_x005F_", "_x0041", "_x0041\x01",
                             "__x0041__x0042_", QString(QChar(0)) + "NUL", QString::fromUtf8("水泵_x6C34_\x1F")};
    QTemporaryDir dir;
    const QString path = dir.filePath("w.xlsx");
    WorkbookWriter writer(path);
    writer.AddSheet("Data");
    for (int i = 0; i < texts.size(); ++i)
        writer.SetText(i + 1, 1, texts[i]);
    ASSERT_TRUE(writer.Save());
    Workbook book;
    ASSERT_TRUE(book.Read(path));
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(book.FindSheet("Data")->Cell(i + 1, 1), texts[i]) << i;
    EXPECT_EQ(StreamedData(book, path), texts);
}

// Sheets "A", "B" and a second "A" of one part, "C" of another, then more
// sheets of the first part.
Parts SharedPartWorkbook(const QByteArray& sheetData, const QByteArray& otherData, const QByteArrayList& more = {})
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray moreSheets;
    for (const QByteArray& name : more)
        moreSheets += "<sheet name=\"" + name + "\" r:id=\"s\"/>";
    return {
        {"_rels/.rels", "<Relationships><Relationship Id=\"a\" Type=\"" + rel + "/officeDocument\" Target=\"xl/book.xml\"/>"
                        "</Relationships>"},
        {"xl/book.xml", "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet name=\"A\" r:id=\"s\"/><sheet name=\"B\" r:id=\"s\"/>"
                        "<sheet name=\"A\" r:id=\"t\"/><sheet name=\"C\" r:id=\"t\"/>" + moreSheets + "</sheets></workbook>"},
        {"xl/_rels/book.xml.rels", "<Relationships><Relationship Id=\"s\" Type=\"" + rel + "/worksheet\" Target=\"one.xml\"/>"
                                   "<Relationship Id=\"t\" Type=\"" + rel + "/worksheet\" Target=\"two.xml\"/></Relationships>"},
        {"xl/one.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/two.xml", "<worksheet><sheetData>" + otherData + "</sheetData></worksheet>"},
    };
}

TEST(Workbook, KeepsOnlyTheSheetsRowsAndColumnsAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.xlsx");
    WriteZip(path, SharedPartWorkbook("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c></row>"
                                      "<row r=\"2\"><c r=\"B2\"><v>4</v></c></row><row r=\"9\"><c r=\"A9\"><v>9</v></c></row>",
                                      "<row><c><v>7</v></c></row>"));
    Workbook::Limits limits;
    limits.sheets = QStringList{"A", "B"};
    limits.rows = 2;
    limits.columns = 2;
    Workbook book;
    ASSERT_TRUE(book.Read(path, limits));
    for (const char* name : {"A", "B"}) {
        const Worksheet* sheet = book.FindSheet(name);
        ASSERT_NE(sheet, nullptr) << name;
        EXPECT_EQ(sheet->Cell(1, 1), "1") << name;
        EXPECT_EQ(sheet->Cell(2, 2), "4") << name;
        EXPECT_EQ(sheet->LastColumn(1), 1) << name << ": column 3 is not kept";
        EXPECT_EQ(sheet->LastRow(), 2) << name << ": row 9 is not kept";
    }
    EXPECT_EQ(book.FindSheet("C"), nullptr);

    ASSERT_TRUE(book.Read(path));
    EXPECT_EQ(book.FindSheet("A")->LastRow(), 9) << "the first sheet of a name counts";
    EXPECT_EQ(book.FindSheet("C")->Cell(1, 1), "7");
}

// One sheet part listed as several sheets is read and counted once; a part
// larger than a parameter workbook's can be is refused before it is read.
TEST(Workbook, BoundsWhatAnArchiveMakesItRead)
{
    const QByteArray row = "<row><c><v>1</v></c></row>";
    const struct {
        qsizetype partBytes;
        bool read;
    } cases[] = {{1900 << 10, true}, {3 << 20, false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        // Read once per listing, the part would pass the limit of all parts together.
        WriteZip(path, SharedPartWorkbook(row.repeated(c.partBytes / row.size()), row, {"D", "E", "F", "G"}),
                 ZIP_CM_STORE);
        Workbook::Limits limits;
        limits.rows = 3;
        Workbook book;
        EXPECT_EQ(book.Read(path, limits), c.read) << c.partBytes;
        if (c.read) {
            ASSERT_NE(book.FindSheet("G"), nullptr);
            EXPECT_EQ(book.FindSheet("G")->LastRow(), 3);
        } else {
            EXPECT_EQ(book.LastError(), Workbook::Error::TooLarge);
        }
    }
}

// A part of more than a megabyte packed far denser than a spreadsheet
// program packs would take the time of a far larger file: it is refused,
// read whole or as it unpacks.
TEST(Workbook, ALargePartPackedDenserThanAnyWriterPacksIsRefused)
{
    for (const auto& [blanks, read] : {std::pair {20, true}, {60, false}}) {
        SCOPED_TRACE(blanks);
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        WriteZip(path, ForeignWorkbook(SparseSheetData(1536 << 10, blanks)));
        Workbook book;
        EXPECT_EQ(book.Read(path), read);
        EXPECT_EQ(book.LastError(), read ? Workbook::Error::None : Workbook::Error::Damaged);
        Workbook::StreamLimits limits;
        limits.sheet = "Data";
        limits.fileBytes = limits.partBytes = 4 << 20;
        EXPECT_EQ(book.Stream(path, limits, [](int, int, QStringView) { return true; }),
                  read ? Workbook::Streamed::Read : Workbook::Streamed::Failed);
        if (!read) {
            EXPECT_TRUE(book.Fault().contains("32 times")) << book.Fault().toStdString();
        }
    }
}

// An archive listing more entries than a workbook has parts is refused
// before libzip builds a record of each, whole or streamed.
TEST(Workbook, RefusesAnArchiveOfTooManyEntries)
{
    for (const int extra : {100, 5000}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.xlsx");
        Parts parts = ForeignWorkbook("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
        for (int i = 0; i < extra; ++i)
            parts.emplace(QString::number(i, 16), QByteArray());
        WriteZip(path, parts);
        const bool reads = extra < 4096;
        Workbook book;
        EXPECT_EQ(book.Read(path), reads) << extra;
        Workbook::StreamLimits limits;
        limits.sheet = "Data";
        limits.fileBytes = limits.partBytes = 1 << 20;
        limits.sharedStrings = limits.keepChars = 10;
        limits.keptChars = 100;
        int cells = 0;
        const auto count = [&cells](int, int, QStringView) { return ++cells > 0; };
        EXPECT_EQ(book.Stream(path, limits, count), reads ? Workbook::Streamed::Read : Workbook::Streamed::Failed);
        EXPECT_EQ(cells, reads ? 1 : 0);
        if (!reads) {
            EXPECT_EQ(book.LastError(), Workbook::Error::TooLarge);
        }
    }
}

// A save that fails for whatever reason keeps the old file, leaves no file
// of its own and says why, naming the file: a sheet name no spreadsheet
// allows, a cell above a row already written (the rows went to the scratch
// file as they came), a missing folder.
TEST(Workbook, WriterKeepsTheOldFileWhenSavingFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.xlsx");
    WorkbookWriter good(path);
    good.AddSheet("One");
    good.SetText(2, 3, QString::fromUtf8("水泵"));
    good.SetText(2, 1, "row 2, column 1");
    good.SetText(3, 1, "x");
    ASSERT_TRUE(good.Save());

    const struct {
        const char* why;
        std::function<void(WorkbookWriter&)> write;
        QString reason;
    } cases[] = {
        {"a name no spreadsheet allows", [](WorkbookWriter& book) { book.AddSheet("Bad[name]"); book.SetText(1, 1, "x"); },
         ": sheet \"Bad[name]\": "},
        {"a row above the last",
         [](WorkbookWriter& book) {
             book.AddSheet("One");
             book.SetText(5, 1, "x");
             book.SetText(4, 1, "y");
         },
         ": row 4, column 1: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        WorkbookWriter bad(path);
        c.write(bad);
        QString reason;
        EXPECT_FALSE(bad.Save(&reason));
        EXPECT_TRUE(reason.startsWith(path + c.reason)) << reason.toStdString(); // and the library's words
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"w.xlsx"});
    }
    const QString nowhere = dir.filePath("no/such/folder/w.xlsx");
    QString reason;
    EXPECT_FALSE(WorkbookWriter(nowhere).Save(&reason));
    EXPECT_EQ(reason, nowhere + ": " + qt_error_string(ENOENT));

    Workbook book;
    ASSERT_TRUE(book.Read(path));
    ASSERT_NE(book.FindSheet("One"), nullptr);
    EXPECT_EQ(book.FindSheet("One")->Cell(2, 3), QString::fromUtf8("水泵"));
    EXPECT_EQ(book.FindSheet("One")->Cell(2, 1), "row 2, column 1");
    EXPECT_EQ(book.FindSheet("One")->Cell(3, 1), "x");
}

} // namespace
