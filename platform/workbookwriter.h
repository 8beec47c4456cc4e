#pragma once
// Writes an .xlsx workbook of text cells through libxlsxwriter. Rows and
// columns count from 1, as a spreadsheet shows them.
#include <QString>
#include <QTemporaryFile>

struct lxw_workbook;
struct lxw_worksheet;

class WorkbookWriter {
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Starts a new sheet; the cells set after it go there.
    void AddSheet(const QString& name);
    // An empty text leaves the cell empty.
    void SetText(int row, int column, const QString& text);
    // Writes the workbook beside path and renames it over path. False when
    // anything failed since construction; an old file at path then stays,
    // and reason (when given) says why.
    bool Save(const QString& path, QString* reason = nullptr);

private:
    QTemporaryFile m_temp;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    bool m_ok = false;
};
