#pragma once
#include <QString>
#include <optional>

namespace orca {

struct ModelEntry {
    int index;        // the model index drive parameter 13-00 holds
    const char* name; // "Orca-" class digit, rating code, suffix
};

struct FaultEntry {
    int code;
    const char* text;       // UTF-8
    const char* secondText; // unused, "" everywhere
};

extern const ModelEntry ModelTable[39];
extern const FaultEntry FaultTable[57];

// Name of the first row holding index; "" when none does.
QString ModelNameFromIndex(int index);
// The voltage class (2 or 4) of the model index, by its name's class digit;
// none for an index the table does not name.
std::optional<int> VoltageClassOfModel(int index);
// Fault text of the first row holding code; "" when none does.
QString FaultTextFromCode(int code);

} // namespace orca
