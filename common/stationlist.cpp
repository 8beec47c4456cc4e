/*
 * Turns a typed list such as "1-3,7" into station numbers and back, and composes the messages that
 * name stations after or before a write. ReadStationList finds the fault, and ParseStationList
 * shows the tool's text for it and empties the list. The message functions share
 * FormatStationList, so stations read the same in each of them.
 */
#include "common/stationlist.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr int kLastStation = 32;
constexpr int kReadCap = 1000000; // far above any station, far below overflow

// The number of a run of digits (kReadCap for any larger, so no run is too
// long to read); -1 for an empty run or another character.
int ReadNumber(QStringView digits)
{
    if (digits.isEmpty())
        return -1;
    int n = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        // The cap is applied after each digit, so the largest value before it is 1000000 * 10 + 9,
        // which an int holds.
        n = std::min(n * 10 + (c.unicode() - u'0'), kReadCap);
    }
    return n;
}

struct Item {
    int first;
    int last;
};

} // namespace

StationListFault ReadStationList(const QString& text, std::vector<int>* stations)
{
    // Without this an empty text would split into one empty piece and be refused as a bad form;
    // here it is a list of no stations.
    if (text.isEmpty())
        return StationListFault::None;
    QStringList pieces = text.split(u',');
    // Just one empty piece is dropped: "1,2," reads as "1,2", while "1,," and "," still hold an
    // empty piece and are refused.
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast(); // a comma at the very end ends the list
    // The form of the whole text first: no number is taken from a text that
    // is no list.
    std::vector<Item> items;
    for (const QString& piece : pieces) {
        const qsizetype dash = piece.indexOf(u'-');
        const int first = ReadNumber(dash < 0 ? QStringView(piece) : QStringView(piece).left(dash));
        // A single number becomes a range of itself, 7 as 7 to 7. Only the first dash splits, so
        // "1-2-3" leaves "2-3" as the second number and fails, as does "-5" with nothing before
        // its dash.
        const int last = dash < 0 ? first : ReadNumber(QStringView(piece).mid(dash + 1));
        if (first < 0 || last < 0)
            return StationListFault::Form;
        items.push_back({first, last});
    }
    // Numbers are appended as they are judged, so a fault leaves the earlier ones in the list;
    // ParseStationList clears it for that reason.
    for (const Item& item : items) {
        if (item.first > item.last)
            return StationListFault::RangeOrder;
        for (int n = item.first; n <= item.last; ++n) {
            if (n == 0)
                return StationListFault::Form;
            // This also ends a long range early: "30-1000000" stops at 33 and does not run to its
            // end.
            if (n > kLastStation)
                return StationListFault::TooBig;
            // The search covers what the list held at the call as well, so a caller that wants
            // only this text's stations passes an empty list. "1-3,2" fails at the second 2.
            if (std::find(stations->begin(), stations->end(), n) != stations->end())
                return StationListFault::Repeat;
            stations->push_back(n);
        }
    }
    return StationListFault::None;
}

BOOL ParseStationList(std::vector<int>* stations, const QString& text, const StationListTexts& texts)
{
    unsigned refusal = 0;
    switch (ReadStationList(text, stations)) {
    case StationListFault::None: return TRUE;
    case StationListFault::Form: refusal = texts.form; break;
    case StationListFault::TooBig: refusal = texts.tooBig; break;
    case StationListFault::RangeOrder: refusal = texts.rangeOrder; break;
    case StationListFault::Repeat: refusal = texts.repeat; break;
    }
    AfxMessageBox(refusal, MB_OK);
    stations->clear();
    return FALSE;
}

QString FormatStationList(const std::vector<int>& stations)
{
    QStringList items;
    // Each pass takes one run of numbers that rise by one and shortens it only from three on:
    // 1,2,3,5,6 gives "1-3,5,6". The order is kept and not sorted, so 3,2,1 stays "3,2,1".
    for (size_t i = 0; i < stations.size();) {
        size_t end = i + 1;
        while (end < stations.size() && stations[end] == stations[end - 1] + 1)
            ++end;
        if (end - i >= 3) {
            items << QStringLiteral("%1-%2").arg(stations[i]).arg(stations[end - 1]);
        } else {
            for (size_t k = i; k < end; ++k)
                items << QString::number(stations[k]);
        }
        i = end;
    }
    return items.join(u',');
}

QString StoppedWriteText(const QString& failure, const std::vector<int>& written, std::size_t listed,
                         unsigned writtenId, unsigned noneId, const QStringList& heldBack, unsigned heldBackId)
{
    // With fewer than two stations listed there is nothing to tell apart, and the failure alone is
    // the message.
    if (listed < 2)
        return failure;
    QString whole = written.empty() ? LoadString(noneId)
                                    : FormatString(writtenId, FormatStationList(written).toUtf8().constData());
    if (!heldBack.isEmpty())
        whole += u'\n' + LoadString(heldBackId) + u'\n' + heldBack.join(u'\n');
    // A failure without a text of its own leaves the stations' lines alone.
    return failure.isEmpty() ? whole : failure + u'\n' + whole;
}

QString FinishedWriteText(const QStringList& heldBack, unsigned successId, unsigned incompleteId)
{
    if (heldBack.isEmpty())
        return LoadString(successId);
    return LoadString(incompleteId) + u'\n' + heldBack.join(u'\n');
}

QString HeldBackLine(const QString& station, const QStringList& parameters)
{
    return station + QStringLiteral(": ") + parameters.join(QStringLiteral(", "));
}

bool ConfirmBroadcast(unsigned textId, const std::vector<int>& judged)
{
    const QString text = FormatString(textId, FormatStationList(judged).toUtf8().constData());
    return AfxMessageBox(text, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

// The parameter held by a setting is taken out of the list, a copy made for this, and gets a line
// of its own with the reason. Station 0 uses the text that names the linked stations; another
// station gets one only where stationTextId is given, and otherwise the parameter stays in the
// plain line. With nothing held back the result is empty.
QString HeldBackText(const QString& name, int station, QStringList parameters, const HeldBySetting& held)
{
    QStringList lines;
    if (station == 0 && parameters.removeAll(held.parameter) > 0)
        lines << HeldBackEverywhereLine(held.textId, name, {held.parameter}, held.setting, held.linked);
    else if (held.stationTextId && parameters.removeAll(held.parameter) > 0)
        lines << FormatString(held.stationTextId, name.toUtf8().constData(), held.parameter.toUtf8().constData(),
                              held.setting.toUtf8().constData());
    // The plain line is built last, from what remains, but goes first.
    if (!parameters.isEmpty())
        lines.prepend(HeldBackLine(name, parameters));
    return lines.join(u'\n');
}

QString HeldBackEverywhereLine(unsigned textId, const QString& broadcast, const QStringList& parameters,
                               const QString& setting, const std::vector<int>& stations)
{
    // The text must take its four values in this order. The UTF-8 copies live until the call has
    // returned, so their pointers hold that long.
    return FormatString(textId, broadcast.toUtf8().constData(), parameters.join(QStringLiteral(", ")).toUtf8().constData(),
                        setting.toUtf8().constData(), FormatStationList(stations).toUtf8().constData());
}
