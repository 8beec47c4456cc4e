/*
 * Translates between model codes and names by a linear search of one fixed table, and tells the
 * voltage class from the code alone, without the table.
 */
#include "lynx/modeltable.h"

namespace lynx {

// The size 18 is repeated in the header's declaration, so a new row means changing both.
const ModelEntry ModelTable[18] = {
    {1205, "Lynx-1205-S"}, {201, "Lynx-2001-T"}, {202, "Lynx-2002-T"}, {203, "Lynx-2003-T"},
    {205, "Lynx-2005-T"},  {208, "Lynx-2008-T"}, {210, "Lynx-2010-T"}, {215, "Lynx-2015-T"},
    {220, "Lynx-2020-T"},  {401, "Lynx-4001-T"}, {402, "Lynx-4002-T"}, {403, "Lynx-4003-T"},
    {405, "Lynx-4005-T"},  {408, "Lynx-4008-T"}, {410, "Lynx-4010-T"}, {415, "Lynx-4015-T"},
    {420, "Lynx-4020-T"},  {425, "Lynx-4025-T"},
};

QString ModelNameFromCode(int code)
{
    for (const ModelEntry& row : ModelTable)
        if (row.code == code)
            return QString::fromLatin1(row.name);
    return QString();
}

int ModelCodeFromName(const QString& name)
{
    for (const ModelEntry& row : ModelTable)
        if (name == QLatin1String(row.name))
            return row.code;
    return -1;
}

// 1205 needs its own test because it lies above 400. Codes outside the table are classed too: the
// -1 of a failed name lookup counts as 200 V.
bool IsClass200(int code) { return code == 1205 || code < 400; }

} // namespace lynx
