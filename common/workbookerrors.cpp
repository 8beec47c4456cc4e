#include "common/workbookerrors.h"

#include "platform/stringtable.h"

namespace {
enum : unsigned {
    IDS_WORKBOOK_CANT_OPEN = 62140,
    IDS_WORKBOOK_NOT_WORKBOOK = 62141,
    IDS_WORKBOOK_DAMAGED = 62142,
    IDS_WORKBOOK_TOO_LARGE = 62143,
    IDS_WORKBOOK_NO_SHEET = 62144,
};
} // namespace

QString WorkbookErrorText(Workbook::Error error)
{
    switch (error) {
    case Workbook::Error::CannotOpen: return LoadString(IDS_WORKBOOK_CANT_OPEN);
    case Workbook::Error::TooLarge: return LoadString(IDS_WORKBOOK_TOO_LARGE);
    case Workbook::Error::NotWorkbook: return LoadString(IDS_WORKBOOK_NOT_WORKBOOK);
    default: return LoadString(IDS_WORKBOOK_DAMAGED);
    }
}

QString WorkbookNoSheetText(const QString& sheetName)
{
    return FormatString(IDS_WORKBOOK_NO_SHEET, sheetName.toUtf8().constData());
}
