#pragma once
// Why a workbook cannot be imported, in the texts of the running tool's
// string table (each tool that imports workbooks carries ids 62140-62144).
#include "platform/workbook.h"

#include <QString>

// The kind of the book's last failure, then on a line of its own the file
// at path and, where the reader tells them, the part and what is wrong
// with it: "path: part: fault".
QString WorkbookErrorText(const Workbook& book, const QString& path);
// A workbook without the sheet an import reads.
QString WorkbookNoSheetText(const QString& sheetName);
