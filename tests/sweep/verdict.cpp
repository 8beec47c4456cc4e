#include "verdict.h"

#include <algorithm>

Verdict JudgePress(const PressMet& press, const std::vector<QString>& notSent)
{
    const auto saysNotSent = [&notSent](const QString& text) {
        return std::ranges::any_of(notSent, [&text](const QString& note) { return text.contains(note); });
    };
    // The press was made where the message could be seen, as the tools see it.
    const auto seenAtPress = [&press](const MessageLog::Shown& message) {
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
        inTheWay = inTheWay || !message.closed || *message.closed >= press.begun;
        if (press.taken && saysNotSent(message.text))
            verdict.faults << QStringLiteral("the message says no stop was sent, though the drive took it");
        if (!message.closed)
            continue;
        const bool closedByHarness = std::ranges::any_of(press.harnessCloses, [&message](auto close) {
            return close >= message.shown && close <= *message.closed;
        });
        // Keys typed at a message seen are its own, and answer it; made
        // before it could be seen they never are, nor is a click.
        const bool closedByThePress = press.keys && !closedByHarness && seenAtPress(message);
        answered = answered || closedByThePress;
        if (!closedByHarness && !closedByThePress)
            verdict.faults << QStringLiteral("a message closed before the harness closed it, by no key made %1 s"
                                             " after it showed: \"%2\"")
                                  .arg(kMessageUnseen.count() / 1000.0)
                                  .arg(message.text.simplified());
    }
    if (press.elsewhereBehind) {
        if (press.made >= *press.elsewhereBehind + kMessageUnseen) {
            verdict.name = QStringLiteral("late");
            return verdict;
        }
        if (press.taken)
            verdict.faults << QStringLiteral("keys typed at another program stopped the drive");
        if (said)
            verdict.faults << QStringLiteral("keys typed at another program were said as a STOP pressed");
        verdict.name = press.taken ? QStringLiteral("taken") : said ? QStringLiteral("said") : QStringLiteral("stayed");
        return verdict;
    }
    // A menu kept shut by no message is a fault; by one that appeared as
    // the menu was opened, or was not seen yet, the press is lost unless
    // said.
    if (!press.reachedStop && !inTheWay)
        verdict.faults << QStringLiteral("the menu holding Stop did not open, no message showing");
    verdict.name = press.taken ? QStringLiteral("taken")
                   : said      ? QStringLiteral("said")
                   : answered  ? QStringLiteral("answered")
                   : blocked   ? QStringLiteral("blocked")
                               : QStringLiteral("lost");
    return verdict;
}
