/*
 * Reads and writes parameter entries in the table that a derived class supplies through Table().
 * The entry accessors go through Entry, which takes its bounds from EntryCount, so a bad index
 * gives an empty string or no write.
 */
#include "params/tablepolicy.h"

const ParamEntry* ParamTablePolicy::Entry(int group, int entry) const
{
    // EntryCount is 0 for a group outside the table, so this one test keeps both subscripts in
    // range.
    return entry >= 0 && entry < EntryCount(group) ? &Table()[size_t(group)].entries[size_t(entry)] : nullptr;
}

bool ParamTablePolicy::HoldsGroup(int group) const { return group >= 0 && group < int(Table().size()); }

int ParamTablePolicy::EntryCount(int group) const
{
    const ParamTable& table = Table();
    return group >= 0 && group < int(table.size()) ? int(table[size_t(group)].entries.size()) : 0;
}

QString ParamTablePolicy::EntryDescription(int group, int entry) const
{
    const ParamEntry* e = Entry(group, entry);
    return e ? e->description : QString();
}

QString ParamTablePolicy::EntryValue(int group, int entry) const
{
    const ParamEntry* e = Entry(group, entry);
    return e ? e->value : QString();
}

void ParamTablePolicy::SetEntryValue(int group, int entry, const QString& text)
{
    if (Entry(group, entry))
        Table()[size_t(group)].entries[size_t(entry)].value = text;
}

QString ParamTablePolicy::GroupName(int group) const
{
    const ParamTable& table = Table();
    return group >= 0 && group < int(table.size()) ? table[size_t(group)].name : QString();
}
