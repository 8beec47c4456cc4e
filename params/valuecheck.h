#pragma once
// Whether a text is a value of its parameter: the family's rule of a value
// text (a number of the parameter's kind and decimals that fits its 16 bits)
// and the list, digits or ranges of the page row that shows it, keyed by the
// drive or the project. The pages test their rows with it, and every path
// that sends or stores a project's values asks it before its first frame or
// its first change.
#include "params/keyed.h"
#include "params/paramrow.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

struct PageDef;

// What values are judged by: the keys of a drive (or of a project) and the
// family's one rule of a value text under them.
class ValueRules {
public:
    virtual ~ValueRules() = default;
    // The value a keyed choice depends on; none when it cannot be told.
    virtual std::optional<int> Key(DriveKey key) const = 0;
    // The value a choice keyed on key is made by; none for a choice keyed
    // on nothing (DriveKey::None).
    std::optional<int> KeyOf(DriveKey key) const { return key == DriveKey::None ? std::nullopt : Key(key); }
    // The case of a keyed choice its own key picks.
    template <class T>
    typename Keyed<T>::Chosen Choose(const Keyed<T>& keyed) const
    {
        return keyed.For(KeyOf(keyed.on));
    }
    // The choice points into the keyed cases: they must outlive it.
    template <class T>
    void Choose(const Keyed<T>&& keyed) const = delete;
    // The decimals of the parameter's value text.
    virtual int ValueDecimals(int reg) const = 0;
    // The register value of a text; none for a text that is no value of
    // the parameter.
    virtual std::optional<int> TextToRegister(int reg, const QString& text) const = 0;
};

// A text the check lets pass untested as it stands (a placeholder such as
// "--"): kept and stored, never taken for a value.
bool IsPlaceholder(const QString& text, const Check& check);
// Tests a text against a check under the rules' keys; the text a passing
// value takes, none when it fails.
std::optional<QString> TestText(const QString& text, const Check& check, const ValueRules& rules);
// A row's range, the one it shows: OK's check where it has one, else the
// write button's, else the limits it is typed within. OK, Write, Transmit
// Group, the group download, the copy image and the imports check it.
Check RowRange(const ParamRow& row);
// The row's range as "lo~hi" in its decimals under the keys; none where it
// has no limits for them.
std::optional<QString> RangeLimitsText(const ParamRow& row, const ValueRules& keys);
// The text the row's range static shows under the keys; none leaves the
// template's text.
std::optional<QString> RangeStaticText(const ParamRow& row, const ValueRules& keys);
// What the row's write button takes: its range, and a narrower range of the
// button's own where the row has one. The text in the write check's format
// (the range's where the button has no test of its own); none when either
// refuses it.
std::optional<QString> TestRowText(const ParamRow& row, const QString& text, const ValueRules& rules);

// The whole number an int or unsigned edit row's member holds for the text,
// within the exchange's own bounds; none for any other text ("", "12.5",
// "-5" of an unsigned member).
std::optional<qlonglong> MemberValue(const ParamRow& row, const QString& text);

// Whether anything the row shows, checks or stores is chosen by the key.
bool KeyedOn(const ParamRow& row, DriveKey key);

// Whether a project's text is a value the row may send: the family's rule,
// and the row's list, digits, exchange bounds and range (RowRange). A
// read-only row holds the drive's own value and passes.
bool IsRowValue(const PageDef& page, int row, const QString& text, const ValueRules& rules);

// A family's pages as the one rule of its parameters' values.
class ParamValueRule {
public:
    // The register of an entry of a group; -1 when the group has none.
    using EntryRegister = int (*)(int group, int entry);

    ParamValueRule(std::vector<const PageDef*> pages, EntryRegister entryRegister);

    // The page row that shows the entry; none when no page shows it.
    struct RowRef {
        const PageDef* page;
        int row;
    };
    std::optional<RowRef> RowOf(int group, int entry) const;

    // An entry a page shows by its row; any other by the family's rule (an
    // entry without a register passes: its writer refuses what it cannot
    // send).
    bool IsValue(int group, int entry, const QString& text, const ValueRules& rules) const;
    // The first of the entries whose text (values[entry]) is no value of its
    // parameter; none when every one is. An entry beyond the values is left
    // to the writer, which refuses what it misses.
    std::optional<int> FirstRefused(int group, std::span<const int> entries, std::span<const QString> values,
                                    const ValueRules& rules) const;

    const std::vector<const PageDef*>& Pages() const { return m_pages; }

private:
    std::vector<const PageDef*> m_pages;
    EntryRegister m_entryRegister;
};
