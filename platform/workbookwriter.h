#pragma once
// Writes an .xlsx workbook of text cells through libxlsxwriter, a row at a
// time: a row goes to the library's scratch file once a later row starts,
// so a sheet of a million rows takes the memory of one of ten. Rows and
// columns count from 1, as a spreadsheet shows them. Within a sheet the
// rows come in order (a cell above a row already written fails the save);
// a row's cells in any order.
#include "platform/safesave.h"

#include <QString>

struct lxw_workbook;
struct lxw_worksheet;

class WorkbookWriter {
public:
    // A workbook that Save puts at path.
    explicit WorkbookWriter(const QString& path);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Starts a new sheet; the cells set after it go there.
    void AddSheet(const QString& name);
    // An empty text leaves the cell empty; any other reads back as it is
    // (control characters written as escapes).
    void SetText(int row, int column, const QString& text);
    // Writes the workbook beside the path and renames it over it. False when
    // anything failed since construction; the old file at the path then
    // stays, no file of the save is left, and reason (when given) says why:
    // "path: why".
    bool Save(QString* reason = nullptr);

private:
    void Fail(const QString& why);

    SaveFile m_file;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    QString m_failure; // the first thing the library refused
};
