#pragma once
// Why a workbook cannot be imported, in the texts of the running tool's
// string table (each tool that imports workbooks carries ids 62140-62144).
#include "platform/workbook.h"

#include <QString>

QString WorkbookErrorText(Workbook::Error error);
// A workbook without the sheet an import reads.
QString WorkbookNoSheetText(const QString& sheetName);
