#pragma once
// The Write station dialog (144) of the pages and Transmit Group answered
// as the user answers it: a station list such as "1,3", or "All" for All
// Inverter.
#include "testing/modalscript.h"

inline void AnswerWriteStations(ModalScript& script, const QString& stations)
{
    constexpr int kStationDialog = 144;
    if (stations == "All")
        script.AnswerDialog(kStationDialog, IDOK, {{1059, true}});
    else
        script.AnswerDialog(kStationDialog, IDOK, {{1034, stations}});
}
