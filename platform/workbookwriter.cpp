#include "platform/workbookwriter.h"

#include "platform/safesave.h"

#include <QFile>

#include <xlsxwriter.h>

#include <cerrno>

namespace {
// The library's failures of a file: the system's reason (a full disk, a
// file-size limit) says more than the library's words.
bool IsFileError(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return true;
    default: return false;
    }
}
} // namespace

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

bool WorkbookWriter::Save(const QString& path, QString* reason)
{
    if (!m_book)
        return false;
    errno = 0;
    const lxw_error closed = workbook_close(m_book);
    const int closeErrno = errno;
    m_book = nullptr;
    // The workbook is made in a temporary file first: its failures are the
    // library's or that file's.
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = m_temp.fileName() + QStringLiteral(": ") + why;
        return false;
    };
    if (closed != LXW_NO_ERROR)
        return fail(IsFileError(closed) && closeErrno ? qt_error_string(closeErrno)
                                                      : QString::fromUtf8(lxw_strerror(closed)));
    if (!m_ok)
        return false;
    QFile temp(m_temp.fileName());
    if (!temp.open(QIODevice::ReadOnly))
        return fail(temp.errorString());
    const QByteArray bytes = temp.readAll();
    if (temp.error() != QFileDevice::NoError)
        return fail(temp.errorString());
    return SafeSave(path, bytes, reason) == SaveResult::Saved;
}
