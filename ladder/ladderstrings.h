#pragma once
// Texts of the ladder editor in the running tool's string table.

enum LadderStringId : unsigned {
    IDS_LADDER_KIND_INPUT = 61650,     // "Input", then Output, Auxiliary, Timer, Counter, Analog
                                       // comparison, Operation control, Differential, Line, Blank
    IDS_LADDER_REUSED = 61677,         // "%s\nReused"
    IDS_LADDER_DOUBLE_COIL = 61678,    // "%c%c%s\n Double Coil."
    IDS_LADDER_ERROR = 61679,          // "Error"
    IDS_LADDER_USED = 61705,           // "*: Used"
    IDS_LADDER_COIL_CONTACT = 61723,   // "Coil/Contact"
    IDS_LADDER_ON = 61724,             // "*: ON"
    IDS_LADDER_CAPACITY = 61725,       // "Capacity"
    IDS_LADDER_FREE_SPACE = 61726,     // "free space."
    IDS_LADDER_PC_MODE = 61727,        // "PC Mode"
    IDS_LADDER_SIMULATE = 61728,       // "Simulate"
    IDS_LADDER_MONITOR = 61729,        // "Monitor"
    IDS_LADDER_PROGRAM = 61730,        // "Program"
    IDS_LADDER_DELETE_LINE = 61731,    // "Delete the line %.3d.\n?"
    IDS_LADDER_MESSAGE = 61732,        // "MESSAGE:"
    IDS_LADDER_MORE = 61733,           // "MORE..."
    IDS_LADDER_PASTE_BEYOND = 61734,   // "The content of paste beyond the range."
    IDS_LADDER_STOP = 61761,           // "STOP"
    IDS_LADDER_RUN = 61762,            // "RUN"
    IDS_LADDER_PLC_RUNNING = 61777,    // "PLC is running\nPlease stop machine first."
    IDS_LADDER_BEYOND_RANGE = 61608,   // "Beyond the range !"
    IDS_LADDER_FIELD_NAMES = 62294,    // "Set", then one name per BlockField
    // A drive's logic that may run unwatched (each tool's table holds them).
    IDS_LADDER_LOST_WHILE_RUNNING = 62320, // "Station %d's PLC was running when last seen ..."
    IDS_LADDER_STOP_NOT_ANSWERED = 62321,  // "Station %d did not answer the stop of its PLC ..."
    IDS_LADDER_STOP_REFUSED = 62326,       // "Station %d did not take the stop of its PLC ..."
    IDS_LADDER_STOP_NOT_LINKED = 62322,    // "Not linked: no stop was sent. ... station %s ..."
    IDS_LADDER_HOW_TO_STOP = 62323,        // "To stop it, Link again and press Stop, ..."
    IDS_LADDER_LEFT_RUNNING = 62324,       // "The PLC of station %s may still be running ..."
    IDS_LADDER_UNLINKED_WHILE_RUNNING = 62440, // "Unlink ended the monitor: ... Station %d's PLC ..."
    IDS_LADDER_START_NOT_ANSWERED = 62325, // "Station %d did not answer the start of its PLC ..."
    // Group 14 as the set values of the blocks: an entry a record cannot
    // hold, "14-00: 12000 ... T1 Preset ... 0~9999"; the same for a record
    // holding a reference; the entries a file's program changed.
    IDS_LADDER_SET_VALUE_BEYOND = 62350,
    IDS_LADDER_SET_VALUE_NO_REFERENCE = 62351,
    IDS_LADDER_SET_VALUES_CHANGED = 62352,
    // "MD1 Value3: the reference T01 is held by the drive as 0 (14-38) ..."
    IDS_LADDER_REFERENCE_HELD_AS = 62353,
};
