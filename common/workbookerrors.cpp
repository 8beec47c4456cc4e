/*
 * Turns a workbook's last failure into a message: the kind of error picks the string, and path,
 * part and fault become its reason.
 */
#include "common/workbookerrors.h"

#include "platform/safesave.h"
#include "platform/stringtable.h"

#include <QStringList>

namespace {
enum : unsigned {
    IDS_WORKBOOK_CANT_OPEN = 62140,
    IDS_WORKBOOK_NOT_WORKBOOK = 62141,
    IDS_WORKBOOK_DAMAGED = 62142,
    IDS_WORKBOOK_TOO_LARGE = 62143,
    IDS_WORKBOOK_NO_SHEET = 62144,
};
} // namespace

QString WorkbookErrorText(const Workbook& book, const QString& path)
{
    // Error::None ends up here too, so call this only after a failure.
    unsigned id = IDS_WORKBOOK_DAMAGED;
    switch (book.LastError()) {
    case Workbook::Error::CannotOpen: id = IDS_WORKBOOK_CANT_OPEN; break;
    case Workbook::Error::TooLarge: id = IDS_WORKBOOK_TOO_LARGE; break;
    case Workbook::Error::NotWorkbook: id = IDS_WORKBOOK_NOT_WORKBOOK; break;
    case Workbook::Error::None:
    case Workbook::Error::Damaged: break;
    }
    QStringList where {path};
    // Empty facts are skipped so that no stray ": " appears; a fault without a part gives "path:
    // fault".
    for (const QString& fact : {book.FailedPart(), book.Fault()})
        if (!fact.isEmpty())
            where.append(fact);
    return WithReason(LoadString(id), where.join(QStringLiteral(": ")));
}

QString WorkbookNoSheetText(const QString& sheetName)
{
    // The temporary from toUtf8() lives until the call has returned, which keeps the pointer valid
    // for it.
    return FormatString(IDS_WORKBOOK_NO_SHEET, sheetName.toUtf8().constData());
}
