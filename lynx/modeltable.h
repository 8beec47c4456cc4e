#pragma once
// The Lynx drive models: the code register 0x0D00 reports, a project file
// stores and File New looks up by name.
#include <QString>

namespace lynx {

struct ModelEntry {
    int code;         // 1205 and 201-220: 200 V class; 401-425: 400 V class
    const char* name; // the catalogue name, as Lynx.SPE offers it
};

extern const ModelEntry ModelTable[18];

// The table's name for the code; "" for a code it does not hold.
QString ModelNameFromCode(int code);
// The code of the first row named name; -1 when none is.
int ModelCodeFromName(const QString& name);
// 1205 and every code below 400 are the 200 V class; every other code,
// 400 included, the 400 V class.
bool IsClass200(int code);

} // namespace lynx
