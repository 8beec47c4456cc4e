#pragma once
// A family whose pages edit a parameter table (common/paramtable.h): the
// entries' descriptions and current values by group and entry index, the
// groups' names. An index outside the table reads as empty and is never
// written.
#include "common/paramtable.h"
#include "params/familypolicy.h"

class ParamTablePolicy : public FamilyPolicy {
public:
    int EntryCount(int group) const override;
    QString EntryDescription(int group, int entry) const override;
    QString EntryValue(int group, int entry) const override;
    void SetEntryValue(int group, int entry, const QString& text) override;
    QString GroupName(int group) const override;
    // The open project holds the group.
    bool HoldsGroup(int group) const;

protected:
    // The open project's table.
    virtual ParamTable& Table() const = 0;

private:
    const ParamEntry* Entry(int group, int entry) const;
};
