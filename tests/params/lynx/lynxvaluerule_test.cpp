// The Lynx pages as the rule of a project's values: every factory value of
// every model of the table, at 50 and 60 Hz, is a value of its parameter
// with that model's limits.
#include "lynx/lynxdoc.h"
#include "lynx/modeltable.h"
#include "lynx/valuerules.h"
#include "lynxeditorfixture.h"

namespace {

TEST(LynxValueRule, EveryFactoryValueIsAValueOfItsParameter)
{
    const LynxBundle bundle;
    const ParamValueRule& rule = lynx::LynxValueRule();
    for (const lynx::ModelEntry& model : lynx::ModelTable) {
        for (const int freqBase : {0, 1}) {
            const lynx::CLynxDoc doc(QStringLiteral(LYNX_APP_DIR), model.code, freqBase);
            const lynx::LynxValueRules rules(model.code);
            for (size_t g = 0; g < doc.m_Params.size(); ++g)
                for (size_t e = 0; e < doc.m_Params[g].entries.size(); ++e)
                    EXPECT_TRUE(rule.IsValue(int(g), int(e), doc.m_Params[g].entries[e].value, rules))
                        << doc.m_Params[g].entries[e].description.toStdString() << " \""
                        << doc.m_Params[g].entries[e].value.toStdString() << "\" model " << model.code << " base "
                        << freqBase;
        }
    }
}

} // namespace
