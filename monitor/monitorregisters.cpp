/*
 * Turns raw drive words into the names, numbers and units the monitors show, from one fixed table
 * per drive family. A window finds the entry by register number; the entry scales the word and
 * formats it. Each table is a local static built at the first call, so references and pointers to
 * its entries stay valid while the program runs.
 */
#include "monitor/monitorregisters.h"

#include <cmath>
#include <cstdlib>

QString MonitorRegister::Number(double value) const
{
    // A whole number is cut, not rounded: 2.9 shows as 2, where the 'f' format would give 3.
    if (decimals == 0)
        return QString::number(static_cast<long long>(std::trunc(value)));
    return QString::number(value, 'f', decimals);
}

QString MonitorRegister::WithUnit(double value) const
{
    const QString number = Number(value);
    // Tests the unit's first character, so an entry without a unit needs "" and never a null
    // pointer.
    return *unit ? number + u' ' + Unit() : number;
}

QString MonitorRegister::Label() const { return *unit ? Name() + QStringLiteral(" (") + Unit() + u')' : Name(); }

// A linear search that returns the first match: were a register listed twice, the second entry
// would never be found.
const MonitorRegister* FindMonitorRegister(const MonitorRegisters& table, int reg)
{
    for (const MonitorRegister& entry : table)
        if (entry.reg == reg)
            return &entry;
    return nullptr;
}

const MonitorRegister& MonitorRegisterOf(const MonitorRegisters& table, int reg)
{
    const MonitorRegister* entry = FindMonitorRegister(table, reg);
    // The lists are fixed settings, so a missing register is a programming mistake and ends the
    // program instead of showing a wrong value.
    if (!entry)
        std::abort(); // a window's list names a register its family's table lacks
    return *entry;
}

// AI1 Input and AI2 Input each stand here twice, in volts and in percent, so a name alone does not
// identify an entry; Label tells them apart by the unit.
const MonitorRegisters& OrcaMonitorRegisters()
{
    // The drive status block, then the group 12 monitor parameters (12-NN
    // at 0x0C00 + NN) in the scale the group reader gives them.
    static const MonitorRegisters table {
        {0x2523, "Freq. Command", 0.01, 2, "Hz"},
        {0x2524, "Output Freq.", 0.01, 2, "Hz"},
        {0x2525, "Output Volt.", 0.1, 1, "V"},
        {0x2526, "DC Voltage", 0.1, 1, "V"},
        {0x2527, "Output Current", 0.1, 1, "A"},
        {0x2528, "Warning", 1, 0, ""},
        {0x2529, "DO State", 1, 0, ""},
        {0x252C, "AI1 Input", 0.01, 2, "V"},
        {0x252D, "AI2 Input", 0.01, 2, "V"},
        {0x252E, "Keypad Input", 0.01, 2, "V"},
        {0x0C13, "Output Voltage", 0.1, 1, "V"},
        {0x0C15, "Output KW", 0.1, 1, ""},
        {0x0C16, "Motor Speed", 0.1, 1, ""},
        {0x0C17, "Output PF", 0.01, 2, ""},
        {0x0C18, "Control Mode", 1, 0, ""},
        {0x0C19, "AI1 Input", 0.1, 1, "%"},
        {0x0C1A, "AI2 Input", 0.1, 1, "%"},
        {0x0C1B, "Output Torque", 0.1, 1, "%"},
        {0x0C1C, "Motor Current Iq", 0.1, 1, "%"},
        {0x0C1D, "Motor Current Id", 0.1, 1, "%"},
        {0x0C1E, "ASR Error", 0.1, 1, "%"},
        {0x0C20, "ASR Output", 1, 0, ""},
        {0x0C21, "PG Feedback", 1, 0, ""},
        {0x0C22, "PG Compensation", 1, 0, ""},
        {0x0C23, "Zero Server pulse", 1, 0, ""},
        {0x0C24, "PID Input", 0.01, 2, "%"},
        {0x0C25, "PID Output", 0.01, 2, "%"},
        {0x0C26, "PID Setpoint", 0.01, 2, "%"},
        {0x0C27, "PID Feedback", 0.01, 2, "%"},
        {0x0C28, "Output KWHr", 0.1, 1, ""},
        {0x0C29, "Temperature", 1, 0, "C"},
        {0x0C2A, "RS-485 Error code", 1, 0, ""},
        {0x0C2B, "INV Status", 1, 0, ""},
        {0x0C2C, "Pulse Input Freq.", 1, 0, ""},
    };
    return table;
}

// The names are read with fromUtf8, so this source has to stay UTF-8. DC voltage comes in whole
// volts here: the word 310 is 310 V, where the Orca table makes it 31.0 V.
const MonitorRegisters& LynxMonitorRegisters()
{
    // 0x2528 is shown nowhere.
    static const MonitorRegisters table {
        {0x2523, "设定频率", 0.01, 2, "Hz"},
        {0x2524, "输出频率", 0.01, 2, "Hz"},
        {0x2525, "输出电压", 0.1, 1, "V"},
        {0x2526, "直流电压", 1, 0, "V"},
        {0x2527, "输出电流", 0.1, 1, "A"},
        {0x2529, "输出转矩", 0.1, 1, "%"},
        {0x252A, "PID回授量", 0.1, 1, "%"},
        {0x252B, "PID输入量", 0.1, 1, "%"},
        {0x252C, "AVI输入量", 0.01, 2, "V"},
        {0x252D, "ACI输入量", 0.01, 2, "V"},
        {0x252E, "电位器输入量", 0.01, 2, "V"},
    };
    return table;
}

// Shares register numbers with the Lynx table but not every scale: the word 1000 at 0x252C is
// 100.0 % here and 10.00 V there. There is no 0x252E, so a list for this family must not name it.
const MonitorRegisters& WrenMonitorRegisters()
{
    // 0x2528 is shown nowhere.
    static const MonitorRegisters table {
        {0x2523, "Set Frequency", 0.01, 2, "Hz"},
        {0x2524, "Output Frequency", 0.01, 2, "Hz"},
        {0x2525, "Output Voltage", 0.1, 1, "V"},
        {0x2526, "DC Voltage", 1, 0, "V"},
        {0x2527, "Output Current", 0.1, 1, "A"},
        {0x2529, "Output Torque", 1, 0, "%"},
        {0x252A, "PID Feedback", 0.1, 1, "%"},
        {0x252B, "PID Input", 0.1, 1, "%"},
        {0x252C, "AVI Input", 0.1, 1, "%"},
        {0x252D, "ACI Input", 0.1, 1, "%"},
    };
    return table;
}
