#pragma once
// A family whose project holds its parameters as a ParamTable
// (common/paramtable.h): the pages read and store its entries by group and
// entry index; an index the table does not hold reads empty and stores
// nothing.
#include "common/paramtable.h"
#include "params/familypolicy.h"

class ParamTablePolicy : public FamilyPolicy {
public:
    int EntryCount(int group) const override;
    QString EntryDescription(int group, int entry) const override;
    QString EntryValue(int group, int entry) const override;
    void SetEntryValue(int group, int entry, const QString& text) override;
    QString GroupName(int group) const override;

protected:
    // The open project's table.
    virtual ParamTable& Table() const = 0;

private:
    ParamEntry* Entry(int group, int entry) const;
};
