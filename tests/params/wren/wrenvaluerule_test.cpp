// The Wren pages as the rule of a project's values: every factory value of
// every model and frequency base is a value of its parameter.
#include "params/wren/wrenpages.h"
#include "wren/factoryvalues.h"
#include "wren/valuerules.h"
#include "wreneditorfixture.h"

namespace {

TEST(WrenValueRule, EveryFactoryValueIsAValueOfItsParameter)
{
    WrenEditorSurroundings host;
    const ParamValueRule& rule = wren::WrenValueRule();
    for (const char* model : {"Wren-1P2-H", "Wren-1P5-H", "Wren-101-H", "Wren-2P2-H", "Wren-2P5-H", "Wren-201-H",
                              "Wren-202-H", "Wren-203-H"}) {
        for (const int freqIndex : {0, 1}) {
            ParamTable table = host.doc.m_Groups;
            const wren::FactoryContext context {QString::fromLatin1(model), freqIndex, true};
            for (size_t g = 0; g < table.size(); ++g) {
                for (size_t e = 0; e < table[g].entries.size(); ++e) {
                    ParamEntry& entry = table[g].entries[e];
                    ApplyFactoryValues(entry, int(g), int(e), context);
                    EXPECT_TRUE(rule.IsValue(int(g), int(e), entry.value, wren::WrenValueRules()))
                        << entry.description.toStdString() << " \"" << entry.value.toStdString() << "\" " << model
                        << " " << freqIndex;
                }
            }
        }
    }
}

} // namespace
