/*
 * Remembers the register values a decision rested on and reads them again after the user has
 * answered, so that the decision does not stand on values that have changed since. NoteJudged adds
 * to the record open on the port; JudgingScope opens one and puts the outer one back, so nested
 * scopes must end in reverse order. JudgeAfterLastDialog repeats asking, reading again and judging
 * until nothing has moved, a step fails or the rounds run out.
 */
#include "common/judgeddrives.h"
#include "common/driveserial.h"
#include "common/stationlist.h"
#include "platform/messagebox.h"
#include "platform/serial.h"
#include "platform/stringtable.h"

#include <QStringList>

void JudgedDrives::Note(int station, int reg, int value, int mask)
{
    // Only the masked bits count: 0x1234 under mask 0x00FF is kept as 0x34, so a change in the
    // high byte goes unnoticed. Noting the same register again replaces its value and mask.
    m_found[{station, reg}] = {value & mask, mask};
}

JudgedDrives::Changes JudgedDrives::ReadAgain(CDriveSerial* port, SendPause pause) const
{
    Changes changes;
    for (const auto& [where, found] : m_found) {
        const auto [station, reg] = where;
        int now = 0;
        // Without a port, the first noted register counts as timed out; an empty record needs no
        // read and reports no change.
        if (const int result = port ? ReadOneRegister(*port, station, reg, pause, &now) : int(ERR_TIMEOUT)) {
            // A failed read makes the comparison incomplete, so the changes found so far are
            // dropped and only the failure is reported.
            changes.moved.clear();
            changes.silentStation = station;
            changes.result = result;
            return changes;
        }
        if ((now & found.mask) != found.value)
            changes.moved[station].push_back(reg);
    }
    return changes;
}

void NoteJudged(CDriveSerial* port, int station, int reg, int value, int mask)
{
    if (JudgedDrives* record = port ? port->JudgedReads() : nullptr)
        record->Note(station, reg, value, mask);
}

JudgingScope::JudgingScope(CDriveSerial* port, JudgedDrives* record)
    : m_port(port)
{
    if (m_port)
        m_outer = m_port->NoteJudgedReads(record);
}

JudgingScope::~JudgingScope()
{
    if (m_port)
        m_port->NoteJudgedReads(m_outer);
}

namespace {
QString ChangedLines(const JudgedDrives::Changes& changes, const JudgedAgainTexts& texts)
{
    QStringList lines;
    for (const auto& [station, registers] : changes.moved) {
        QStringList settings;
        // Several registers may share one setting name, which is listed once per station.
        for (const int reg : registers)
            if (const QString name = texts.setting(reg); !settings.contains(name))
                settings << name;
        lines << HeldBackLine(texts.station(station), settings);
    }
    return lines.join(u'\n');
}
} // namespace

bool JudgeAfterLastDialog(CDriveSerial* port, JudgedDrives judged, const std::function<bool(int round)>& ask,
                          const std::function<bool()>& judge, const JudgedAgainTexts& texts)
{
    for (int round = 0;; ++round) {
        if (!ask(round))
            return false;
        const JudgedDrives::Changes changes = judged.ReadAgain(port, SendPause::Pause);
        if (changes.result != ERR_NONE) {
            AfxMessageBox(texts.silent(changes.silentStation, changes.result), MB_OK);
            return false;
        }
        if (changes.moved.empty())
            return true;
        const QByteArray lines = ChangedLines(changes, texts).toUtf8();
        // Rounds count from 0, so with a limit of 3 the third change, in round 2, ends the loop
        // without another judgement.
        if (round + 1 == kJudgeRounds) {
            AfxMessageBox(FormatString(texts.keptChangingId, lines.constData()), MB_OK);
            return false;
        }
        AfxMessageBox(FormatString(texts.changedId, lines.constData()), MB_OK);
        // Judged again after that message, by what the drives hold now.
        judged = JudgedDrives();
        // judge notes its reads in the emptied record, so the next round compares just what this
        // judgement used. The scope closes at the end of each round, before ask runs again.
        const JudgingScope noting(port, &judged);
        if (!judge())
            return false;
    }
}
