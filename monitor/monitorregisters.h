#pragma once
// The drive registers the monitors show (graph, keypad, status panel and
// the ladder's drive status window), one table per drive family. An entry
// gives the name every window shows for its register, the scale of its
// word and the decimals and unit of its value, so that one word reads the
// same wherever it is shown.
#include <QString>

#include <cstdint>
#include <vector>

struct MonitorRegister {
    int reg;
    const char* name; // UTF-8
    double scale;     // the value is the unsigned word times this
    int decimals;
    const char* unit; // "" for none

    QString Name() const { return QString::fromUtf8(name); }
    QString Unit() const { return QString::fromUtf8(unit); }
    double Value(std::uint16_t word) const { return word * scale; }
    // The value with its decimals; a whole number is cut toward zero.
    QString Number(double value) const;
    QString NumberOfWord(std::uint16_t word) const { return Number(Value(word)); }
    // The number and its unit after a blank: "50.00 Hz".
    QString WithUnit(double value) const;
    QString WithUnitOfWord(std::uint16_t word) const { return WithUnit(Value(word)); }
    // The name and its unit in brackets: "Output Current (A)".
    QString Label() const;
};

using MonitorRegisters = std::vector<MonitorRegister>;

const MonitorRegisters& OrcaMonitorRegisters();
const MonitorRegisters& LynxMonitorRegisters();
const MonitorRegisters& WrenMonitorRegisters();

// The entry of a register in a family's table; null when none.
const MonitorRegister* FindMonitorRegister(const MonitorRegisters& table, int reg);
// The entry of a register the table must hold (a window's own list names it).
const MonitorRegister& MonitorRegisterOf(const MonitorRegisters& table, int reg);
