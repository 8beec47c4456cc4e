/*
 * Builds the register values of a factory-fresh drive from the data file of its voltage class. The
 * model's name picks the class, the file's entries are gathered and then converted, and the list
 * is cached under a mutex, so later calls for that class read no file.
 */
#include "testing/orcafactorysettings.h"
#include "testing/factorytext.h"
#include "orca/drivetables.h"
#include "orca/paramtable.h"
#include "orca/valueformat.h"

#include <QDir>
#include <QRegularExpression>

#include <map>
#include <mutex>

namespace {

constexpr int kClassDigit = 5; // "Orca-4005-H3": the voltage class
constexpr int kFreqResolution = 0x001F; // 00-31

bool IsClass400(int modelIndex)
{
    const QString model = orca::ModelNameFromIndex(modelIndex);
    // In Orca-4005-H3 index 5 is the 4 of 4005. A name too short to have that index counts as the
    // 200 V class.
    return model.size() > kClassDigit && model[kClassDigit] == u'4';
}

RegisterValues Load(const QString& dataDir, bool class400)
{
    orca::ParamTable groups;
    orca::ReadParamDataFile(QDir(dataDir).filePath(class400 ? QStringLiteral("PARAM_400.DAT")
                                                             : QStringLiteral("PARAM_200.DAT")),
                            &groups);
    // "GG-NN description": the code comes first.
    static const QRegularExpression code(QStringLiteral("^(\\d\\d)-(\\d\\d)"));
    struct Parameter {
        int group, number;
        QString factory;
    };
    // Gathered first and converted later: the conversion takes the value of 00-31, which may stand
    // behind parameters that need it.
    std::vector<Parameter> parameters;
    int freqResolution = 0;
    for (const orca::ParamGroup& group : groups)
        for (const orca::ParamEntry& entry : group.entries) {
            const auto match = code.match(entry.description);
            if (!match.hasMatch())
                continue;
            parameters.push_back({match.captured(1).toInt(), match.captured(2).toInt(), entry.factory});
            // A register is group * 256 + number: 00-31 gives 31, or 0x001F, and 13-01 gives 3329.
            if (parameters.back().group * 256 + parameters.back().number == kFreqResolution)
                freqResolution = entry.factory.toInt();
        }

    RegisterValues values;
    for (const Parameter& p : parameters) {
        int value = 0;
        const orca::ValueFormat format = orca::FormatOf(p.group, p.number);
        // 12-00 is a monitor value in two registers of their own.
        if (format == orca::ValueFormat::DoubleRegister)
            continue;
        const bool ok = format == orca::ValueFormat::Skipped
                            ? PlainTextToRegister(p.factory, &value)
                            : orca::ParameterTextToRegister(p.group, p.number, p.factory, freqResolution, &value);
        // A text that does not convert leaves its register out of the list rather than giving it
        // 0.
        if (ok)
            values.emplace_back(p.group * 256 + p.number, std::uint16_t(value));
    }
    return values;
}

} // namespace

RegisterValues OrcaFactorySettings(int modelIndex)
{
    // Read once per voltage class: every test's drive starts from them.
    static std::mutex mutex;
    static std::map<bool, RegisterValues> loaded;
    const bool class400 = IsClass400(modelIndex);
    // Held through the load, so two threads asking at once cannot both read the file.
    std::lock_guard lock(mutex);
    auto it = loaded.find(class400);
    if (it == loaded.end())
        it = loaded.emplace(class400, Load(QStringLiteral(PARAMATE_ORCA_DATA_DIR), class400)).first;
    return it->second;
}
