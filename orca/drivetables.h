#pragma once
#include <QString>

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
// Fault text of the first row holding code; "" when none does.
QString FaultTextFromCode(int code);

} // namespace orca
