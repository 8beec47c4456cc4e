#pragma once
// The sequence a row's write button runs, as data. The family gives one plan
// (FamilyPolicy::Plan), a page may give its own (PageDef::plan) and a row
// its own (ParamRow::plan). The link test always comes first; then the
// steps run in the plan's order, and the first step that refuses ends the
// write (it has shown why, or the user cancelled).
//
//   Orca:   Plan({Exchange, Value, Stations, Lock, Running, ReadOnly, CrossCheck, Send})
//   a lock lifted by a password goes only for a write every other check let
//   through, so such a family puts it last:
//           Plan({Exchange, Value, Stations, ReadOnly, Running, CrossCheck, Lock, Send})
//   a page that checks before it asks for stations and uses the first one only:
//           Plan({Exchange, Value, Stations, Running, Send}).FirstStationOnly()
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

enum class WriteStep : std::uint8_t {
    Exchange,   // controls to members; a failed exchange ends the write
    Value,      // the row's value text and its write check; Send sends this text
    Stations,   // the family's station dialog; Cancel ends the write silently
    Lock,       // the family's password or lock check of each chosen station (a broadcast has none);
                // where the user lifts it with a password, the ReadOnly, Running and CrossCheck steps
                // before it run again after its dialogs, before the password goes
    Running,    // the run-state read of WritePlan::running, for every station the write reaches
    Checks,     // Lock and Running station by station (lock of 1, state of 1, lock of 2, ...)
    ReadOnly,   // a read-only row, or one the page holds read-only now, is refused
    CrossCheck, // the page's CrossCheck for every station the write reaches, then each chosen station's
                // own settings (its unit, a setting the row goes by), before any is written
    Send,       // each chosen station its own value in order, then one closing message
};

// Which of the chosen stations the write goes to.
enum class StationUse : std::uint8_t {
    All,       // every station, in the dialog's order
    FirstOnly, // the first; the others are neither asked nor written
};

// When the Running step reads the drives' run state.
enum class RunCheck : std::uint8_t {
    None,     // never
    StopRows, // for rows that need a stopped drive; a running drive or an unread state refuses
    EveryRow, // for every row: a state that cannot be read refuses, and rows needing a stop refuse as StopRows
};

struct WritePlan {
    static constexpr int kMaxSteps = 10;

    std::array<WriteStep, kMaxSteps> steps {};
    int count = 0;
    StationUse stations = StationUse::All;
    RunCheck running = RunCheck::StopRows;

    constexpr std::span<const WriteStep> Steps() const { return {steps.data(), size_t(count)}; }
    constexpr WritePlan FirstStationOnly() const { WritePlan p = *this; p.stations = StationUse::FirstOnly; return p; }
    constexpr WritePlan RunState(RunCheck check) const { WritePlan p = *this; p.running = check; return p; }
};

constexpr WritePlan Plan(std::initializer_list<WriteStep> steps)
{
    WritePlan p;
    for (const WriteStep step : steps)
        p.steps[size_t(p.count++)] = step;
    return p;
}
