#pragma once
// The station list of the link and write dialogs: station numbers 1 to 32
// and rising ranges separated by commas, such as "1,3,5-12". The tools parse
// it alike and differ only in the texts of their refusals.
#include "platform/wintypes.h"

#include <QString>
#include <QStringList>
#include <vector>

// String ids of the tool's refusals.
struct StationListTexts {
    unsigned tooBig;     // a number above 32
    unsigned rangeOrder; // a range whose first number is the larger
    unsigned repeat;     // a number already in the list
    unsigned form;       // no list of stations 1 to 32: another character, an empty item, station 0
};

enum class StationListFault { None, Form, TooBig, RangeOrder, Repeat };

// Judges the whole text and appends its stations in text order, testing a
// repeat against what the list already holds. An item is digits, or two
// runs of digits joined by one '-'; a comma at the very end ends the list;
// leading zeros change no number. Anything else (a blank, a sign, an empty
// item, station 0, which no drive answers) is no list. An empty text
// appends nothing. On a fault the list may hold part of the text.
StationListFault ReadStationList(const QString& text, std::vector<int>* stations);

// ReadStationList with the tool's refusal shown in a message box; a refusal
// empties the list and returns FALSE.
BOOL ParseStationList(std::vector<int>* stations, const QString& text, const StationListTexts& texts);

// The stations as a text the parser gives back: in list order, a run of
// three or more following numbers as a range ("1,3,5-12").
QString FormatStationList(const std::vector<int>& stations);

// The message of a write to a list that stopped after its first change:
// the failure (naming its station), then the stations that got everything
// ("%s" of writtenId takes their list; noneId when there are none). The
// failure alone where the list was one station; the stations alone where
// the failure has no text. Lines of what a rule held back from the stations
// written whole (HeldBackLine) follow under heldBackId.
QString StoppedWriteText(const QString& failure, const std::vector<int>& written, std::size_t listed,
                         unsigned writtenId, unsigned noneId, const QStringList& heldBack = {},
                         unsigned heldBackId = 0);

// The message of a write that reached every station: successId alone, or
// incompleteId above the lines of what a rule held back.
QString FinishedWriteText(const QStringList& heldBack, unsigned successId, unsigned incompleteId);

// One line of a write's closing message: the parameters a rule held back
// from a station, after the station as the tool names it
// ("Station NO: 1: 00-01, 00-05").
QString HeldBackLine(const QString& station, const QStringList& parameters);

// Before the first frame of a broadcast: the drives it was judged by (the
// linked stations, "%s" of textId) are named, with the word that any other
// drive on the line takes the same frame unjudged. True when the user
// chose OK; Cancel sends nothing.
bool ConfirmBroadcast(unsigned textId, const std::vector<int>& judged);

// The line of what the drives' own setting held back from every drive a
// broadcast reached ("%s" of textId: the broadcast's name, the parameters,
// the setting, the stations): "All Inverter: 00-01 held back by 00-02 on
// stations 1,2".
QString HeldBackEverywhereLine(unsigned textId, const QString& broadcast, const QStringList& parameters,
                               const QString& setting, const std::vector<int>& stations);

// A parameter a drive's own setting holds back ("00-01" by "00-02"): from a
// broadcast it was held back by every linked drive's, since a broadcast
// goes only where the drives take it alike.
struct HeldBySetting {
    unsigned textId; // of HeldBackEverywhereLine
    QString parameter;
    QString setting;
    std::vector<int> linked;
    // "%s: %s held back by %s" (the station, the parameter, the setting):
    // one station's line of the parameter with its reason; 0: the
    // parameter among the others.
    unsigned stationTextId = 0;
};
// The closing lines of what rules held back from a station (named as the
// tool names it): one HeldBackLine, a broadcast's parameter held by a
// setting on a line of its own (HeldBackEverywhereLine), and a station's
// too where the tool gives its reason. Empty when nothing was held back.
QString HeldBackText(const QString& name, int station, QStringList parameters, const HeldBySetting& held);
