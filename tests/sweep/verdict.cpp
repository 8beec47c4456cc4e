/*
 * Turns the record of one case (times, key counts, messages shown) into a verdict name and a list
 * of faults, working only on the values handed in. The two judges that read messages first gather
 * flags and faults over all of them, then pick the name from a chain of conditions in which the
 * first that holds wins. Name and faults are separate results: a press named taken can still carry
 * a fault, and one named lost may carry none. Nothing is kept between calls, so the judges can be
 * called in any order.
 */
#include "verdict.h"

#include <algorithm>

namespace {

// The returned test holds a reference to notSent, so the list must outlive it; the judges use it
// only within their own call. A note counts wherever it stands in the text, and an empty list
// matches nothing.
auto SaysNotSent(const std::vector<QString>& notSent)
{
    return [&notSent](const QString& text) {
        return std::ranges::any_of(notSent, [&text](const QString& note) { return text.contains(note); });
    };
}

// Matches by time alone, both ends included: shown at -5, closed at 900, a harness close at 880
// gives true. One harness input therefore counts for every message open at that moment, and a
// message still open gives false.
bool ClosedByHarness(const MessageLog::Shown& message, const std::vector<MessageLog::Clock::time_point>& closes)
{
    return message.closed && std::ranges::any_of(closes, [&message](auto close) {
               return close >= message.shown && close <= *message.closed;
           });
}

} // namespace

Verdict JudgePress(const PressMet& press, const std::vector<QString>& notSent)
{
    const auto saysNotSent = SaysNotSent(notSent);
    // The press was made where the message could be seen, as the tools see it.
    const auto seenAtPress = [&press](const MessageLog::Shown& message) {
        // The end of the input decides, not its start: keys begun at 280 ms and made by 305 ms
        // after exposure pass the 300 ms limit, those made by 225 ms do not. A message never
        // exposed, or closed before the press began, was not seen.
        return message.exposed && press.made >= *message.exposed + kMessageUnseen
               && (!message.closed || *message.closed >= press.begun);
    };
    Verdict verdict;
    bool said = false;
    bool answered = false;
    bool blocked = false;
    bool inTheWay = false;
    for (const MessageLog::Shown& message : press.messages) {
        said = said || std::ranges::any_of(message.texts, saysNotSent);
        // A message seen keeps the menu holding Stop shut (its title clicked
        // or its letters typed behind it): no STOP was pressed.
        blocked = blocked || (!press.reachedStop && seenAtPress(message));
        // Weaker than blocked: neither exposure nor the 0.3 s is asked for. A message shut before
        // the press began (closed at 900, begun at 950) does not count, so a menu that stayed shut
        // then is a fault.
        inTheWay = inTheWay || !message.closed || *message.closed >= press.begun;
        if (press.taken && saysNotSent(message.text))
            verdict.faults << QStringLiteral("the message says no stop was sent, though the drive took it");
        if (!message.closed)
            continue;
        // The harness is asked first, so keys made at 525 ms with a harness close at 880 and the
        // message closed at 900 answer nothing: the press is lost, without a fault.
        const bool closedByHarness = ClosedByHarness(message, press.harnessCloses);
        // Keys typed at a message seen are its own, and answer it; made
        // before it could be seen they never are, nor is a click.
        const bool closedByThePress = press.keys && !closedByHarness && seenAtPress(message);
        answered = answered || closedByThePress;
        // Keys made by 225 ms with the message closed at 230 end here: too early to be its own,
        // and no harness close to explain it.
        if (!closedByHarness && !closedByThePress)
            verdict.faults << QStringLiteral("a message closed before the harness closed it, by no key made %1 s"
                                             " after it showed: \"%2\"")
                                  .arg(kMessageUnseen.count() / 1000.0)
                                  .arg(message.text.simplified());
    }
    // A menu kept shut by no message is a fault; by one that appeared as
    // the menu was opened, or was not seen yet, the press is lost unless
    // said.
    if (!press.reachedStop && !inTheWay)
        verdict.faults << QStringLiteral("the menu holding Stop did not open, no message showing");
    // Taken stands before said, so a message that contradicts the drive shows only as a fault, not
    // in the name.
    verdict.name = press.taken ? QStringLiteral("taken")
                   : said      ? QStringLiteral("said")
                   : answered  ? QStringLiteral("answered")
                   : blocked   ? QStringLiteral("blocked")
                               : QStringLiteral("lost");
    return verdict;
}

Verdict JudgeKeysElsewhere(const KeysElsewhere& keys, const std::vector<QString>& notSent)
{
    const auto saysNotSent = SaysNotSent(notSent);
    Verdict verdict;
    bool said = false;
    bool answered = false;
    for (const MessageLog::Shown& message : keys.messages) {
        said = said || std::ranges::any_of(message.texts, saysNotSent);
        // No exposure or 0.3 s is weighed here, unlike for a press: keys typed elsewhere may never
        // close a message, however long it has shown.
        if (message.closed && !ClosedByHarness(message, keys.harnessCloses)) {
            answered = true;
            verdict.faults << QStringLiteral("a message closed before the harness closed it, keys typed at another"
                                             " program: \"%1\"")
                                  .arg(message.text.simplified());
        }
    }
    if (!keys.driveTook.isEmpty())
        verdict.faults << QStringLiteral("keys typed at another program: the drive took %1").arg(keys.driveTook);
    if (said)
        verdict.faults << QStringLiteral("keys typed at another program were said as a STOP pressed");
    const int taken = int(keys.takenByTool.size());
    if (taken > 0)
        verdict.faults << QStringLiteral("%1 of %2 keys typed at another program were taken by the tool (%3)")
                              .arg(taken)
                              .arg(keys.typed)
                              .arg(keys.takenByTool.join(QStringLiteral(", ")));
    // Held at zero because more keys may be counted than were typed: 1 typed and 2 arrived would
    // give -1. That surplus is reported as a harness fault below.
    const int neither = std::max(0, keys.typed - keys.arrived - taken);
    if (keys.eachMustArrive && neither > 0)
        verdict.faults << QStringLiteral("%1 of %2 keys typed at another program did not reach it").arg(neither).arg(keys.typed);
    if (keys.arrived + taken > keys.typed)
        verdict.faults << QStringLiteral("harness: the other program received %1 keys and the tool took %2, %3 typed")
                              .arg(keys.arrived)
                              .arg(taken)
                              .arg(keys.typed);
    // A key the tool took is enough for taken, even where the drive did nothing. Dropped is the
    // name whether or not each key had to arrive; only the fault above depends on that.
    verdict.name = !keys.driveTook.isEmpty() || taken > 0 ? QStringLiteral("taken")
                   : said                    ? QStringLiteral("said")
                   : answered                ? QStringLiteral("answered")
                   : neither > 0             ? QStringLiteral("dropped")
                                             : QStringLiteral("stayed");
    return verdict;
}

Verdict JudgeKeysAtTool(const KeysAtTool& keys)
{
    Verdict verdict;
    const int taken = int(keys.takenByTool.size());
    const int neither = std::max(0, keys.typed - keys.elsewhere - taken);
    if (keys.elsewhere > 0)
        verdict.faults << QStringLiteral("%1 of %2 keys typed at the tool reached another program").arg(keys.elsewhere).arg(keys.typed);
    // An appearing message excuses only keys that went nowhere, never those another program
    // received. With 3 typed, 1 elsewhere and 1 taken, both faults are given.
    if (neither > 0 && !keys.messageAppearing)
        verdict.faults << QStringLiteral("%1 of %2 keys typed at the tool reached neither it nor another program")
                              .arg(neither)
                              .arg(keys.typed);
    if (keys.elsewhere + taken > keys.typed)
        verdict.faults << QStringLiteral("harness: another program received %1 keys and the tool took %2, %3 typed")
                              .arg(keys.elsewhere)
                              .arg(taken)
                              .arg(keys.typed);
    // Keys elsewhere must be tested first: with 3 typed, 1 elsewhere and 2 taken, neither is 0 and
    // the next condition would call it taken.
    verdict.name = keys.elsewhere > 0                         ? QStringLiteral("lost")
                   : neither == 0                             ? QStringLiteral("taken")
                   : keys.messageAppearing                    ? QStringLiteral("dropped")
                                                              : QStringLiteral("lost");
    return verdict;
}

// At most one of skipped and fault is filled; both empty means the keys went out with the focus
// where the case can be judged.
FocusJudged JudgePointerKeysFocus(KeysFocus focus, bool windowManager, const QString& described)
{
    FocusJudged judged;
    switch (focus) {
    case KeysFocus::PointerRoot:
    case KeysFocus::OtherProgram: break;
    case KeysFocus::Tool:
        judged.fault = QStringLiteral("a window of the tool's (%1) held the X focus, not PointerRoot, as the keys were typed")
                           .arg(described);
        break;
    case KeysFocus::WindowManager:
        judged.skipped = QStringLiteral("the window manager held the X focus in its own window (%1) as the keys were typed")
                             .arg(described);
        judged.cannotApply = true;
        break;
    case KeysFocus::Elsewhere:
        // The only focus for which windowManager matters: the same finding is a skip with one
        // running and a fault without. cannotApply stays false in both.
        if (windowManager)
            judged.skipped = QStringLiteral("the X focus was at %1, not PointerRoot, as the keys were typed").arg(described);
        else
            judged.fault = QStringLiteral("the X focus was at %1, not PointerRoot, as the keys were typed, and no window manager"
                                          " runs")
                               .arg(described);
        break;
    }
    return judged;
}
