#pragma once
// The station list of the link and write dialogs: numbers up to 32 and
// rising ranges separated by commas, such as "1,3,5-12". The tools parse it
// alike and differ only in the texts of their refusals.
#include "platform/wintypes.h"

#include <QString>
#include <vector>

// String ids of the tool's refusals.
struct StationListTexts {
    unsigned tooBig;     // a number above 32, or a last item too long
    unsigned rangeOrder; // a range whose first number is the larger
    unsigned repeat;     // a number already in the list
};

// Appends the stations of the text in text order (an empty item counts as
// station 0; a comma at the very end ends the list). On a refusal it shows
// its text in a message box, empties the list and returns FALSE; an empty
// text appends nothing and returns TRUE.
BOOL ParseStationList(std::vector<int>* stations, const QString& text, const StationListTexts& texts);

// The stations as a text the parser gives back: in list order, a run of
// three or more following numbers as a range ("1,3,5-12").
QString FormatStationList(const std::vector<int>& stations);
