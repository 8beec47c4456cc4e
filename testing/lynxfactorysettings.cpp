/*
 * Builds a model's register list by reading the parameter table, patching it for the model and
 * turning each entry's leading code and factory text into a register number and value.
 */
#include "testing/lynxfactorysettings.h"
#include "common/paramtable.h"
#include "lynx/factorypatch.h"
#include "testing/factorytext.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr int kModelRegister = 0x0D00;
constexpr int kVersionRegister = 0x0D01;

RegisterValues Load(int modelCode)
{
    ParamTable params;
    ReadParamDataFile(QDir(QStringLiteral(PARAMATE_LYNX_DATA_DIR)).filePath(QStringLiteral("PARAM.DAT")), &params);
    lynx::PatchFactoryValues(params, modelCode, 0);
    // "GG-NN name": the code comes first.
    static const QRegularExpression code(QStringLiteral("^(\\d\\d)-(\\d\\d)"));
    RegisterValues values;
    for (const ParamGroup& group : params)
        for (const ParamEntry& entry : group.entries) {
            const auto match = code.match(entry.description);
            if (!match.hasMatch())
                continue;
            // The group becomes the high byte and the number the low one: "01-02" gives 1 * 256 +
            // 2 = 0x0102.
            const int reg = match.captured(1).toInt() * 256 + match.captured(2).toInt();
            int value = 0;
            // A text that is no number leaves its register out of the list; a negative value is
            // stored in two's complement, -1 as 0xFFFF.
            if (reg != kModelRegister && reg != kVersionRegister && PlainTextToRegister(entry.factory, &value))
                values.emplace_back(reg, std::uint16_t(value));
        }
    return values;
}

} // namespace

RegisterValues LynxFactorySettings(int modelCode) { return LoadOnce(Load, modelCode); }
