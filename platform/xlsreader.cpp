#include "platform/xlsreader.h"

#include "platform/biffstream.h"
#include "platform/compounddocument.h"
#include "platform/workbook.h"

#include <QFile>

#include <cstring>

#include <freexl.h>

namespace {

using Error = Workbook::Error;

class XlsHandle {
public:
    ~XlsHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    int Open(const QString& path) { return freexl_open(QFile::encodeName(path).constData(), &m_handle); }
    const void* Get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// The cell's text, kept up to keep characters: a long shared string is
// copied no further for each cell that names it.
QString CellText(const FreeXL_CellValue& cell, qsizetype keep)
{
    switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return Workbook::NumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        if (!cell.value.text_value)
            return QString();
        // A character is at most four bytes of UTF-8.
        const size_t bytes = strnlen(cell.value.text_value, size_t(keep) * 4);
        return QString::fromUtf8(cell.value.text_value, qsizetype(bytes)).left(keep);
    }
    default: return QString();
    }
}

bool ReadSheet(const void* xls, unsigned short index, const Workbook::Limits& limits, Worksheet* sheet)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls, index) != FREEXL_OK
        || freexl_worksheet_dimensions(xls, &rows, &columns) != FREEXL_OK)
        return false;
    for (unsigned int r = 0; r < rows && r < unsigned(limits.rows); ++r) {
        for (unsigned short c = 0; c < columns && c < limits.columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls, r, c, &cell) != FREEXL_OK)
                return false;
            sheet->SetCell(int(r) + 1, int(c) + 1, CellText(cell, limits.keepChars + 1));
        }
    }
    return true;
}

} // namespace

bool ReadXls(const QString& path, const QByteArray& bytes, Workbook* book)
{
    book->Clear();
    // The library trusts the container's structure and the lengths inside
    // its records: it sees only files whose structure has been checked.
    CompoundDocument container;
    const QString streamName = QStringLiteral("the Workbook stream");
    if (!container.Open(bytes))
        return book->Fail(Error::Damaged, {}, QStringLiteral("not a sound compound document"));
    // The stream the library reads: the first of these names. One of up to
    // 4,096 bytes it takes from the start of the mini stream, whatever its
    // chain says: only a file where both are the same bytes is read as checked.
    const QByteArray stream = container.Stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (stream.size() <= 4096 && container.MiniStreamStart(stream.size()) != stream)
        return book->Fail(Error::Damaged, streamName, QStringLiteral("its chain and the mini stream disagree"));
    switch (CheckBiffStream(stream)) {
    case BiffCheck::Damaged: return book->Fail(Error::Damaged, streamName, QStringLiteral("a damaged record"));
    case BiffCheck::TooLarge:
        return book->Fail(Error::TooLarge, streamName, QStringLiteral("more than a workbook of its kind holds"));
    case BiffCheck::Sound: break;
    }

    XlsHandle xls;
    const QString unreadable = QStringLiteral("unreadable");
    if (xls.Open(path) != FREEXL_OK)
        return book->Fail(Error::Damaged, streamName, unreadable);
    unsigned int password = 0;
    unsigned int sheets = 0;
    if (freexl_get_info(xls.Get(), FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK
        || freexl_get_info(xls.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return book->Fail(Error::Damaged, streamName, unreadable);
    if (password == FREEXL_BIFF_OBFUSCATED)
        return book->Fail(Error::Damaged, streamName, QStringLiteral("encrypted"));
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.Get(), static_cast<unsigned short>(i), &name) != FREEXL_OK)
            return book->Fail(Error::Damaged, streamName, QStringLiteral("sheet %1 has no name").arg(i + 1));
        const QString sheetName = QString::fromUtf8(name ? name : "");
        if (!book->ReadLimits().Wants(sheetName) || book->FindSheet(sheetName))
            continue;
        if (!ReadSheet(xls.Get(), static_cast<unsigned short>(i), book->ReadLimits(), &book->AddSheet(sheetName)))
            return book->Fail(Error::Damaged, streamName, QStringLiteral("a cell of sheet \"%1\" cannot be read").arg(sheetName));
    }
    return true;
}
