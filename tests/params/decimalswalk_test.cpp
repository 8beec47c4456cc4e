// Every page row of the three families against its family's description of
// the parameter: no row states decimals of its own (shown, stored, typed or
// checked) that contradict the decimals its parameter holds, whatever the
// drive's settings.
#include "lynx/modeltable.h"
#include "lynx/valuerules.h"
#include "orca/valuerules.h"
#include "params/lynx/lynxpages.h"
#include "params/orca/orcapages.h"
#include "params/parampage.h"
#include "params/valuecheck.h"
#include "params/wren/wrenpages.h"
#include "wren/valuerules.h"

#include <gtest/gtest.h>

namespace {

// "GG-NN what: d, holds h" for each statement of a row that contradicts.
QStringList Contradictions(const ParamValueRule& rule, const ValueRules& rules)
{
    QStringList found;
    for (const PageDef* page : rule.Pages()) {
        for (const ParamRow& row : page->rows) {
            if (row.control == ControlKind::Combo || row.control == ControlKind::DigitCombos)
                continue;
            // The parameter's own decimals under the given settings, the yardstick for each
            // statement of this row.
            const int holds = rules.ValueDecimals(row.reg);
            // The register carries the group in its high byte and the parameter in its low byte. A
            // row for 0x0105 that shows 1 decimal where 2 are held adds "01-05 shown: 1, holds 2".
            const auto note = [&](const char* what, int stated) {
                if (stated != holds)
                    found << QString::asprintf("%02d-%02d %s: %d, holds %d", row.reg >> 8, row.reg & 0xFF, what,
                                               stated, holds);
            };
            // Values that depend on no drive setting are looked up without a key; the others use
            // the key the rules report for that setting.
            const auto key = [&rules](DriveKey on) { return on == DriveKey::None ? std::nullopt : rules.Key(on); };
            const auto decimals = [&](const char* what, const Keyed<int>& keyed, TextRule rule) {
                const int* d = keyed.For(key(keyed.on)).value;
                // Nothing is stated when the key has no value, when kParamDecimals defers to the
                // parameter, or when the text passes through unchanged.
                if (d && *d != kParamDecimals && rule != TextRule::Unchanged)
                    note(what, *d);
            };
            // A whole number has no decimals, so such a control contradicts a parameter that holds
            // 1 or more.
            if (row.control == ControlKind::IntEdit || row.control == ControlKind::UIntEdit)
                note("exchanged as a whole number", 0);
            decimals("shown", row.shown, row.showRule);
            decimals("stored", row.stored, row.storeRule);
            if (row.filter.kind == FilterKind::Decimal) {
                const auto typed = row.filter.limits.For(key(row.filter.limits.on));
                // Limits not marked as tested are passed over, so their decimals count as no
                // statement.
                if (typed.value && typed.tested)
                    note("typed", typed.value->decimals);
            } else if (row.filter.kind == FilterKind::Digits) {
                note("typed", 0);
            }
            for (const Check* check : {&row.validate, &row.write}) {
                const auto limits = check->limits.For(key(check->limits.on));
                // Check limits are compared when the check and its limits are both tested and the
                // text is converted on storing.
                if (check->tested && limits.value && limits.tested && row.storeRule != TextRule::Unchanged)
                    note(check == &row.validate ? "checked at OK" : "checked by its button", limits.value->decimals);
            }
        }
    }
    return found;
}

TEST(DecimalsWalk, OrcaRowsStateTheDecimalsOfTheirParameter)
{
    // Frequency mode and voltage class are combined, giving four walks over the same pages,
    // because held decimals and keyed limits may differ between them.
    for (const int freq : {0, 1})
        for (const int voltageClass : {2, 4})
            EXPECT_EQ(Contradictions(orca::OrcaValueRule(), orca::OrcaValueRules(freq, voltageClass, 0)), QStringList {})
                << "mode " << freq << " class " << voltageClass;
}

TEST(DecimalsWalk, LynxRowsStateTheDecimalsOfTheirParameter)
{
    // Rules are built anew from each model's code, so a row keyed on the model is looked up once
    // per table entry.
    for (const lynx::ModelEntry& model : lynx::ModelTable)
        EXPECT_EQ(Contradictions(lynx::LynxValueRule(), lynx::LynxValueRules(model.code)), QStringList {})
            << "model " << model.code;
}

TEST(DecimalsWalk, WrenRowsStateTheDecimalsOfTheirParameter)
{
    // These rules take no settings, so a single walk is enough.
    EXPECT_EQ(Contradictions(wren::WrenValueRule(), wren::WrenValueRules()), QStringList {});
}

} // namespace
