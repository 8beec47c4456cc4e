/*
 * Keeps cell texts in sorted maps, one per sheet, and picks a file's reader by its first bytes.
 * Read stores its limits before a reader runs, since AddSheet builds sheets from them. Stream
 * hands one sheet to a sink and falls back to Read for anything but a zip archive. Fail drops the
 * sheets and keeps the reason.
 */
#include "platform/workbook.h"

#include "platform/readfile.h"
#include "platform/xlsreader.h"
#include "platform/xlsxreader.h"

#include <cstdio>

QString Worksheet::Cell(int row, int column) const
{
    const auto it = m_cells->find({row, column});
    return it == m_cells->end() ? QString() : it->second;
}

void Worksheet::SetCell(int row, int column, const QString& text)
{
    if (!Keeps(row, column))
        return;
    // Copies of a sheet share one map; the one being changed takes its own first, so the others
    // keep their texts.
    if (m_cells.use_count() > 1)
        m_cells = std::make_shared<Cells>(*m_cells);
    // Erasing on empty text keeps the map's last key a cell with text, which LastRow and
    // LastColumn rely on.
    if (text.isEmpty())
        m_cells->erase({row, column});
    else
        (*m_cells)[{row, column}] = text;
}

int Worksheet::LastRow() const
{
    return m_cells->empty() ? 0 : m_cells->rbegin()->first.first;
}

int Worksheet::LastColumn(int row) const
{
    // With cells (2,5) and (4,1), rows 2 and 3 both step back from (4,1) to (2,5): row 2 gives 5,
    // row 3 gives 0.
    const auto it = m_cells->lower_bound({row + 1, 0});
    if (it == m_cells->begin())
        return 0;
    const auto last = std::prev(it);
    return last->first.first == row ? last->first.second : 0;
}

bool Workbook::Read(const QString& path)
{
    return Read(path, Limits());
}

bool Workbook::Read(const QString& path, const Limits& limits)
{
    Clear();
    m_limits = limits;
    QByteArray bytes;
    switch (ReadRegularFile(path, kMaxFileBytes, &bytes)) {
    case FileRead::CannotOpen: return Fail(Error::CannotOpen);
    case FileRead::TooLarge: return Fail(Error::TooLarge);
    case FileRead::Read: break;
    }
    // A zip archive is an .xlsx workbook; a compound document an .xls one.
    if (bytes.startsWith("PK\x03\x04"))
        return ReadXlsx(bytes, this);
    if (bytes.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return ReadXls(path, bytes, this);
    return Fail(Error::NotWorkbook);
}

Workbook::Streamed Workbook::Stream(const QString& path, const StreamLimits& limits, const CellSink& sink)
{
    Clear();
    FileRead opened;
    FILE* file = OpenRegularFile(path, limits.fileBytes, &opened);
    if (!file) {
        Fail(opened == FileRead::TooLarge ? Error::TooLarge : Error::CannotOpen);
        return Streamed::Failed;
    }
    char magic[4] = {};
    const bool zip = std::fread(magic, 1, sizeof magic, file) == sizeof magic && QByteArrayView(magic, 4) == "PK\x03\x04"
                     && std::fseek(file, 0, SEEK_SET) == 0;
    if (zip)
        return StreamXlsxSheet(file, limits, sink, this);
    // Anything else is read whole, within the limits of Read.
    std::fclose(file);
    // Such a file must also fit kMaxFileBytes, whatever fileBytes allows.
    if (!Read(path, Limits {{limits.sheet}, kMaxRow, limits.columns, limits.keepChars}))
        return Streamed::Failed;
    const Worksheet* sheet = FindSheet(limits.sheet);
    if (!sheet)
        return Streamed::NoSheet;
    // ForEachCell cannot be stopped, so a refusal only silences the sink for the remaining cells;
    // the result is still Read.
    bool taking = true;
    sheet->ForEachCell([&](int row, int column, const QString& text) { taking = taking && sink(row, column, text); });
    Clear();
    return Streamed::Read;
}

const Worksheet* Workbook::FindSheet(const QString& name) const
{
    for (const Worksheet& sheet : m_sheets)
        if (sheet.Name() == name)
            return &sheet;
    return nullptr;
}

Worksheet& Workbook::AddSheet(const QString& name)
{
    // The reference holds only until the next AddSheet, which may move the sheets.
    return m_sheets.emplace_back(name, m_limits.rows, m_limits.columns);
}

// The limits stay: ReadXls clears the book after Read has set them.
void Workbook::Clear()
{
    m_sheets.clear();
    m_error = Error::None;
    m_failedPart.clear();
    m_fault.clear();
}

bool Workbook::Fail(Error error, const QString& part, const QString& fault)
{
    m_sheets.clear();
    m_error = error;
    m_failedPart = part;
    m_fault = fault;
    return false;
}

QString Workbook::NumberText(double value)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3.
    return QString::number(value, 'g', 15);
}
