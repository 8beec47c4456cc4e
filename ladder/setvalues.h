#pragma once
// Group 14 of an Orca or Lynx project: the set values of its program's
// function blocks. The drive keeps each of them once, in the block's
// record; the project does too: the records are the store, and the group's
// entries are written from them and into them wherever either side is
// committed (a Read, an editor's OK, an import, a file opened).
#include "common/paramtable.h"
#include "ladder/laddercodec.h"

#include <QString>

#include <span>
#include <vector>

constexpr int kSetValueGroup = 14;

// An entry of group 14 the blocks gave another value.
struct SetValueChange {
    int entry;
    QString before;
    QString after;
};

// "14-00": the parameter code of entry k.
QString SetValueCode(int entry);

// The number a group-14 text stands for: decimal digits only, leading zeros
// allowed, at most 65535; none otherwise.
std::optional<int> SetValueNumber(const QString& text);

// Group 14's entries take the blocks' values. Returns the entries whose
// number differed, with their texts before and after; an entry that already
// holds the number keeps its text ("0050" stays for 50), and one whose
// record holds no value keeps its text too.
std::vector<SetValueChange> ShowSetValues(const LadderProgram& program, ParamTable& params);

// A project file's two copies made one, as the drive holds them once the
// program is written: the entries a download writes (a used block that is
// set; a timer's second preset in mode 7 only) take the program's values,
// the others go into their records, unless a record cannot hold the text
// (or holds no value: it is left alone).
// Returns the entries whose number changed, as ShowSetValues does.
std::vector<SetValueChange> JoinSetValues(LadderProgram& program, ParamTable& params);

// Why the record of entry k cannot hold the text; empty when it can. The
// text names the parameter, the block and field, and what the field takes.
QString SetValueRefusal(const LadderProgram& program, int entry, const QString& text);
// Entry k's text into its record (one that holds the number already is
// left as it is); false (nothing changed) where the record cannot hold it.
bool TakeSetValue(LadderProgram& program, int entry, const QString& text);
// Group 14's texts of a table, in entry order; none without the group.
std::vector<QString> SetValueTexts(const ParamTable& params);
// Group 14's texts (entry k at k) into the records, all or none: false,
// nothing changed, with the first refusal in *why.
bool TakeSetValues(std::span<const QString> texts, LadderProgram& program, QString* why = nullptr);

// The one message naming the entries a file's program changed ("14-00: 0 ->
// 50" each); empty for none.
QString SetValueChangesText(const std::vector<SetValueChange>& changes);
