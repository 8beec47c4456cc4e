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

// The same, with the question before a broadcast's first frame answered OK.
inline void AnswerWriteStationsConfirmed(ModalScript& script, const QString& stations)
{
    AnswerWriteStations(script, stations);
    if (stations == "All")
        script.AnswerMessageBox(IDOK);
}

// That question, with the linked stations 1-3 (Orca and Wren alike).
inline const QString kBroadcastConfirmStations1To3 = QStringLiteral(
    "All Inverter: the frames go to every drive on the line. They were judged by the linked stations 1-3; any "
    "other drive on the line takes the same frames without being judged.\nOK sends them; Cancel sends nothing.");
