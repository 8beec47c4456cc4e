/*
 * Lists register numbers with factory values for one Wren model by pairing the groups of PARAM.DAT
 * with the tool's own parameter tables. Load builds the list and is reached through LoadOnce.
 */
#include "testing/wrenfactorysettings.h"
#include "common/paramtable.h"
#include "testing/factorytext.h"
#include "wren/drivetables.h"
#include "wren/factoryvalues.h"
#include "wren/valueformat.h"

#include <QDir>

namespace {

RegisterValues Load(int modelCode)
{
    ParamTable groups;
    ReadParamDataFile(QDir(QStringLiteral(PARAMATE_WREN_DATA_DIR)).filePath(QStringLiteral("PARAM.DAT")), &groups,
                      HelpWithoutStar::Empty);
    wren::FactoryContext context;
    context.model = wren::ModelNameFromCode(modelCode);
    context.freqIndex = 0;
    RegisterValues values;
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto parameters = wren::GroupParameters(int(g));
        // Entries and parameters pair up by position; the shorter list ends the group.
        for (size_t j = 0; j < groups[g].entries.size() && j < parameters.size(); ++j) {
            const wren::ValueFormat format = parameters[j].format;
            if (format == wren::ValueFormat::Cap || format == wren::ValueFormat::F3)
                continue; // the identification
            ParamEntry entry = groups[g].entries[j];
            // Has to precede the conversion, which reads entry.factory.
            wren::ApplyFactoryValues(entry, int(g), int(j), context);
            // The group forms the high byte: group 3, number 5 gives 3 * 256 + 5 = 0x0305.
            values.emplace_back(int(g) * 256 + parameters[j].number,
                                wren::ValueToRegister(format, wren::DigitsAsNumber(format, entry.factory)));
        }
    }
    return values;
}

} // namespace

RegisterValues WrenFactorySettings(int modelCode) { return LoadOnce(Load, modelCode); }
