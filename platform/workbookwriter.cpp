#include "platform/workbookwriter.h"

#include "platform/safesave.h"

#include <QFile>

#include <xlsxwriter.h>

WorkbookWriter::WorkbookWriter()
{
    // libxlsxwriter writes to a path when it closes the workbook: a private
    // temporary file, copied to the target in one piece by Save.
    m_ok = m_temp.open();
    if (m_ok) {
        m_temp.close();
        m_book = workbook_new(QFile::encodeName(m_temp.fileName()).constData());
        m_ok = m_book != nullptr;
    }
}

WorkbookWriter::~WorkbookWriter()
{
    if (m_book)
        workbook_close(m_book);
}

void WorkbookWriter::AddSheet(const QString& name)
{
    m_sheet = m_ok ? workbook_add_worksheet(m_book, name.toUtf8().constData()) : nullptr;
    m_ok = m_sheet != nullptr;
}

void WorkbookWriter::SetText(int row, int column, const QString& text)
{
    if (!m_ok || text.isEmpty())
        return;
    m_ok = row >= 1 && column >= 1
           && worksheet_write_string(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), text.toUtf8().constData(), nullptr)
                  == LXW_NO_ERROR;
}

bool WorkbookWriter::Save(const QString& path)
{
    if (!m_book)
        return false;
    const bool closed = workbook_close(m_book) == LXW_NO_ERROR;
    m_book = nullptr;
    if (!m_ok || !closed)
        return false;
    QFile temp(m_temp.fileName());
    if (!temp.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = temp.readAll();
    return temp.error() == QFileDevice::NoError && SafeSave(path, bytes) == SaveResult::Saved;
}
