#pragma once
// The escapes by which a workbook's texts carry characters XML cannot:
// "_xHHHH_" stands for the UTF-16 unit of hexadecimal HHHH, as spreadsheet
// programs write and read them ("_x000D_" a carriage return, "_x005F_" an
// underscore).
#include <QString>
#include <QStringView>

// An escape's characters, for the one it stands for.
constexpr qsizetype kXstringEscapeChars = 7;

// The text as a workbook's cell holds it: control characters other than tab
// and line feed as their escapes, and the underscore of what would read as
// an escape as "_x005F_".
QString EscapeXstring(QStringView text);
// The text a workbook's escaped text stands for.
QString UnescapeXstring(QStringView text);
