/*
 * Rebuilds a workbook's parts by text work, without an XML model: regular expressions pull rows
 * and inline texts out of each sheet, and concatenation writes the new markup. The parts are
 * walked in archive order with a single string table, which hands out an index for each text while
 * its sheet is rebuilt. The table's own part can therefore be written only after the last sheet,
 * the notes sheet included, has asked for its indexes. Cells name styles by position in the fixed
 * styles part, so the two must change together.
 */
#include "testing/spreadsheetresave.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The main namespace must stay first and hold no space: the string table and the calculation chain
// cut the list at its first space to declare that one alone. mc:Ignorable lets a reader that does
// not know x14ac skip its attributes.
const QByteArray kNamespaces = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                               "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                               "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\" "
                               "mc:Ignorable=\"x14ac\"";
const QByteArray kRelationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const QByteArray kContentTypes = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// "AB" for column 28.
QByteArray ColumnName(int column)
{
    // The digits run from 1 to 26 without a zero, hence the minus one before both remainder and
    // division. For 28, 27 % 26 = 1 gives B, then 27 / 26 = 1 gives A in front of it. Zero or less
    // gives an empty name.
    QByteArray letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(char('A' + (c - 1) % 26));
    return letters;
}

// The inverse of ColumnName, for capital letters only, which the cell pattern ensures: "AB" gives
// 1, then 1 * 26 + 2 = 28.
int ColumnNumber(QStringView letters)
{
    int column = 0;
    for (const QChar c : letters)
        column = column * 26 + (c.unicode() - u'A' + 1);
    return column;
}

// The workbook's texts, each once, as the sheets name them.
class SharedStringTable {
public:
    // The key is the whole text element with its attributes, so the same words with and without
    // xml:space are two entries.
    int IndexOf(const QByteArray& textElement)
    {
        ++m_count;
        // The size before the push is the index the new text will have in m_order; for a known
        // text try_emplace changes nothing and the old index is returned.
        const auto [at, added] = m_index.try_emplace(textElement, int(m_order.size()));
        if (added)
            m_order.push_back(textElement);
        return at->second;
    }
    QByteArray Part() const
    {
        // count is the number of cells that refer to a text, uniqueCount the number of different
        // texts: three cells with two texts give 3 and 2. The position in m_order is the index the
        // cells hold, so the order must not change.
        QByteArray xml = kDeclaration + "<sst " + kNamespaces.left(kNamespaces.indexOf(' ')) + " count=\""
                         + QByteArray::number(m_count) + "\" uniqueCount=\"" + QByteArray::number(qsizetype(m_order.size()))
                         + "\">";
        for (const QByteArray& text : m_order)
            xml += "<si>" + text + "</si>";
        return xml + "</sst>";
    }

private:
    std::map<QByteArray, int> m_index;
    std::vector<QByteArray> m_order;
    int m_count = 0;
};

// Formula k of the added columns in row r of rows first to last: a style,
// a formula and its cached value, of text for some.
QByteArray FormulaCell(int column, int k, int r, int first, int last)
{
    const QByteArray name = ColumnName(column) + QByteArray::number(r);
    // Even k takes style 2 and odd k style 3 of kStyles.
    QByteArray cell = "<c r=\"" + name + "\" s=\"" + QByteArray::number(2 + k % 2) + '"';
    if (k == 0) {
        // Only the first row carries the shared formula's text and range, such as V2:V5 for rows 2
        // to 5; the other rows refer to it by si alone.
        const QByteArray formula = r == first ? "<f t=\"shared\" ref=\"" + name + ':' + ColumnName(column)
                                                    + QByteArray::number(last) + "\" si=\"0\">ROW()*2</f>"
                                              : QByteArray("<f t=\"shared\" si=\"0\"/>");
        return cell + '>' + formula + "<v>" + QByteArray::number(r * 2) + "</v></c>";
    }
    // Takes k = 1, 5, 9, 13 and 17. A text that a formula yields is marked "str" and kept in the
    // cell itself, so it does not go through the string table.
    if (k % 4 == 1)
        return cell + " t=\"str\"><f>\"row \"&amp;ROW()</f><v>row " + QByteArray::number(r) + "</v></c>";
    // k is at least 2 here, so the division holds. Row 7 with k = 2 caches 3.5.
    return cell + "><f>ROW()/" + QByteArray::number(k) + "</f><v>" + QByteArray::number(double(r) / k, 'g', 15)
           + "</v></c>";
}

// The sheet our writer wrote, its texts made shared strings, its rows and
// cells styled, formula columns beside its data.
QByteArray ResavedSheet(const QByteArray& xml, SharedStringTable& strings)
{
    // Both patterns match lazily, so each match stops at the first closing tag. Cells must have
    // their attributes in just this order and an inline string; others are left out of the result.
    static const QRegularExpression rowPattern(QStringLiteral("<row r=\"(\\d+)\"[^>]*>(.*?)</row>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellPattern(
        QStringLiteral("<c r=\"([A-Z]+)\\d+\" t=\"inlineStr\"><is>(<t[^>]*>.*?</t>)</is></c>"),
        QRegularExpression::DotMatchesEverythingOption);
    struct Row {
        int number;
        QByteArray cells;
    };
    // The rows are collected before anything is written, because the formula columns start right
    // of the widest row, which is known only after the last one.
    std::vector<Row> rows;
    int lastColumn = 1;
    const QString text = QString::fromUtf8(xml);
    for (const QRegularExpressionMatch& row : rowPattern.globalMatch(text)) {
        const int number = row.captured(1).toInt();
        QByteArray cells;
        for (const QRegularExpressionMatch& cell : cellPattern.globalMatch(row.capturedView(2))) {
            lastColumn = std::max(lastColumn, ColumnNumber(cell.capturedView(1)));
            // The cell's reference is put together from its column letters and the row's number;
            // the digits in its old reference are not used.
            cells += "<c r=\"" + cell.captured(1).toLatin1() + QByteArray::number(number) + "\" s=\"1\" t=\"s\"><v>"
                     + QByteArray::number(strings.IndexOf(cell.captured(2).toUtf8())) + "</v></c>";
        }
        rows.push_back({number, cells});
    }
    // The first and last rows found stand for the lowest and highest, so the sheet must list its
    // rows in ascending order. A sheet without rows counts as row 1 and gets the range A1:U1.
    const int first = rows.empty() ? 1 : rows.front().number;
    const int last = rows.empty() ? 1 : rows.back().number;
    // Three data columns give a width of 23, so the range ends at column W.
    const int width = lastColumn + kResavedFormulaColumns;
    const QByteArray spans = "1:" + QByteArray::number(width);
    QByteArray sheet = kDeclaration + "<worksheet " + kNamespaces + "><dimension ref=\"A" + QByteArray::number(first)
                       + ':' + ColumnName(width) + QByteArray::number(last)
                       + "\"/><sheetViews><sheetView workbookViewId=\"0\"><selection activeCell=\"A1\" sqref=\"A1\"/>"
                         "</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\" x14ac:dyDescent=\"0.25\"/>"
                         "<cols><col min=\"1\" max=\""
                       + QByteArray::number(lastColumn) + "\" width=\"14.7109375\" customWidth=\"1\"/><col min=\""
                       + QByteArray::number(lastColumn + 1) + "\" max=\"" + QByteArray::number(width)
                       + "\" width=\"10.7109375\" style=\"2\" customWidth=\"1\"/></cols><sheetData>";
    for (const Row& row : rows) {
        sheet += "<row r=\"" + QByteArray::number(row.number) + "\" spans=\"" + spans
                 + "\" s=\"1\" customFormat=\"1\" x14ac:dyDescent=\"0.25\">" + row.cells;
        // The formulas start at the same column in every row; a row with fewer data cells has a
        // gap before them.
        for (int k = 0; k < kResavedFormulaColumns; ++k)
            sheet += FormulaCell(lastColumn + 1 + k, k, row.number, first, last);
        sheet += "</row>";
    }
    return sheet + "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                   "footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"portrait\"/></worksheet>";
}

// Both texts get their indexes within one expression, in an order the language leaves open. That
// does no harm, as each cell writes the index of its own text. The formula in A2 is the cell the
// calculation chain names.
QByteArray NotesSheet(SharedStringTable& strings)
{
    return kDeclaration + "<worksheet " + kNamespaces + "><dimension ref=\"A1:B2\"/><sheetData>"
           "<row r=\"1\" spans=\"1:2\"><c r=\"A1\" t=\"s\"><v>" + QByteArray::number(strings.IndexOf("<t>Checked by</t>"))
           + "</v></c><c r=\"B1\" s=\"1\" t=\"s\"><v>" + QByteArray::number(strings.IndexOf("<t xml:space=\"preserve\"> me </t>"))
           + "</v></c></row><row r=\"2\" spans=\"1:2\"><c r=\"A2\"><f>1+1</f><v>2</v></c></row></sheetData></worksheet>";
}

// The cells use the cellXfs entries by position: 1 is a yellow fill for data, 2 bold red with
// three decimals, 3 bold red on yellow. This constant is built from kDeclaration and kNamespaces
// at start-up and so must stay below them.
const QByteArray kStyles = kDeclaration + "<styleSheet " + kNamespaces + "><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
    "formatCode=\"0.000\"/></numFmts><fonts count=\"2\" x14ac:knownFonts=\"1\"><font><sz val=\"11\"/><color theme=\"1\"/>"
    "<name val=\"Calibri\"/><family val=\"2\"/><scheme val=\"minor\"/></font><font><b/><sz val=\"11\"/><color rgb=\"FFC00000\"/>"
    "<name val=\"Calibri\"/><family val=\"2\"/><scheme val=\"minor\"/></font></fonts><fills count=\"3\"><fill><patternFill "
    "patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill><fill><patternFill patternType=\"solid\">"
    "<fgColor rgb=\"FFFFFF00\"/><bgColor indexed=\"64\"/></patternFill></fill></fills><borders count=\"1\"><border><left/>"
    "<right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
    "fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
    "borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"49\" fontId=\"0\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
    "applyFill=\"1\"/><xf numFmtId=\"164\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
    "applyFont=\"1\"/><xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\"/>"
    "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles><dxfs count=\"0\"/>"
    "<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium2\" defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";

// The target is relative to the workbook's folder, unlike the part names in Override, which start
// at the archive's root.
QByteArray Relationship(const QByteArray& id, const QByteArray& type, const QByteArray& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipTypes + type + "\" Target=\"" + target + "\"/>";
}

QByteArray Override(const QByteArray& part, const QByteArray& type)
{
    return "<Override PartName=\"/" + part + "\" ContentType=\"" + kContentTypes + type + "\"/>";
}

// Works on its own copy. The closing tag must occur in the xml; the new elements go before its
// last occurrence and so become the last children.
QByteArray Inserted(QByteArray xml, const QByteArray& before, const QByteArray& what)
{
    return xml.insert(xml.lastIndexOf(before), what);
}

} // namespace

ZipParts ResavedBySpreadsheet(const QByteArray& archive)
{
    SharedStringTable strings;
    ZipParts parts;
    // Each part is a copy, so data can be replaced freely. Parts that no branch names pass through
    // unchanged and in their old order.
    for (auto [name, data] : ReadZipParts(archive)) {
        if (name.startsWith("xl/worksheets/")) {
            data = ResavedSheet(data, strings);
        } else if (name == "xl/styles.xml") {
            data = kStyles;
        } else if (name == "xl/workbook.xml") {
            // The relationship id must match the one added to the workbook's relationships, and
            // sheet id 99 the one in the calculation chain.
            data = Inserted(data, "</sheets>", "<sheet name=\"Notes\" sheetId=\"99\" r:id=\"rIdNotes\"/>");
        } else if (name == "xl/_rels/workbook.xml.rels") {
            data = Inserted(data, "</Relationships>",
                            Relationship("rIdNotes", "worksheet", "worksheets/notes.xml")
                                + Relationship("rIdStrings", "sharedStrings", "sharedStrings.xml")
                                + Relationship("rIdChain", "calcChain", "calcChain.xml"));
        } else if (name == "[Content_Types].xml") {
            // Each added part needs its own content type here, under the same name it is stored by
            // below.
            data = Inserted(data, "</Types>",
                            Override("xl/worksheets/notes.xml", "worksheet+xml")
                                + Override("xl/sharedStrings.xml", "sharedStrings+xml")
                                + Override("xl/calcChain.xml", "calcChain+xml"));
        }
        parts.emplace_back(name, data);
    }
    // The notes sheet adds texts of its own, so it must be built before the string table is
    // written.
    parts.emplace_back("xl/worksheets/notes.xml", NotesSheet(strings));
    parts.emplace_back("xl/sharedStrings.xml", strings.Part());
    parts.emplace_back("xl/calcChain.xml", kDeclaration + "<calcChain " + kNamespaces.left(kNamespaces.indexOf(' '))
                                               + "><c r=\"A2\" i=\"99\" l=\"1\"/></calcChain>");
    return parts;
}
