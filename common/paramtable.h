#pragma once
// The parameter tables of the tools and the PARAM*.DAT data files they come
// from. Every tool's data file has the same grammar: a line with '#' closes a
// group named by the text after it; every other line is an entry
// "description@factory$value*help".
#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// One parameter as a data-file line gives it.
struct ParamEntry {
    QString description; // "GG-NN name": the first five characters are the code
    QString factory;
    QString value;       // the only field kept in projects and sent to drives
    QString help;
    QString compare {};  // the drive's value read by Compare (Lynx, Wren)
    bool operator==(const ParamEntry&) const = default;
};

struct ParamGroup {
    QString name;
    std::vector<ParamEntry> entries; // only the parameters that exist
    int collapsed = 0;               // the parameter list's folding, never stored
    bool operator==(const ParamGroup&) const = default;
};

// Indexed by the drive's group number.
using ParamTable = std::vector<ParamGroup>;

// The help field of a line without '*': the whole line (Orca, Lynx) or
// nothing (Wren, whose help is only ever the text after a '*').
enum class HelpWithoutStar { WholeLine, Empty };

// Reads a parameter data file (texts in code page 936). Entries after the
// last group line belong to no group. False when the file cannot be opened;
// a line longer than 65,534 characters ends the reading.
bool ReadParamDataFile(const QString& path, ParamTable* groups,
                       HelpWithoutStar noStar = HelpWithoutStar::WholeLine);
// Cuts one entry line at its first '@', '$' and '*'; a separator that is
// missing leaves its fields empty or shortened.
ParamEntry ParseParamEntry(const QString& line, HelpWithoutStar noStar = HelpWithoutStar::WholeLine);

// The entry's description where it names the parameter by its code (the
// data files' "GG-NN text"), else the code alone.
QString DescriptionOrCode(const ParamTable& table, int group, int entry, const QString& code);

// A project file's values (field [2]), group by group, over the table;
// false (table unchanged) when the file lists a group or a value that the
// table does not hold.
bool ApplyProjectValues(const std::vector<std::vector<QString>>& values, ParamTable* table);

// The lines of a data file: LF ends a line, CRs are dropped, the last line
// needs no LF. Stops at a line longer than 65,534 characters. False when the
// file cannot be opened.
bool ForEachDataLine(const QString& path, const std::function<void(const QByteArray&)>& onLine);
