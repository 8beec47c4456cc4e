/*
 * Converts between parameter texts and a copy image, which holds one vector of register values per
 * group. BuildCopyModuleImage reads the frequency resolution first, then turns each text into a
 * register and stops at the first missing or unacceptable one. CopyImageGroupTexts goes the other
 * way for a single group, using the resolution stored in the image. Texts are ordered by entry
 * while image slots are indexed by parameter number, and EntryParameters links the two.
 */
#include "orca/copyimage.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "orca/valuerules.h"
#include "platform/stringtable.h"

#include <algorithm>

namespace orca {

namespace {

// 00-31, the frequency resolution: 1 = 0.1 Hz steps, 0 = 0.01 Hz steps.
constexpr int kFreqResolutionParameter = 31;

// Returns a pointer into groupValues, valid only while that table is unchanged, or null when the
// parameter has no entry or its text is absent.
const QString* ValueText(const std::vector<std::vector<QString>>& groupValues, int group, int parameter)
{
    const int entry = EntryOf(group, parameter);
    if (entry < 0 || group >= int(groupValues.size()) || entry >= int(groupValues[group].size()))
        return nullptr;
    return &groupValues[group][size_t(entry)];
}

} // namespace

// The image is assigned only on success and the error only on failure. The extra value rule
// applies only when both rule and rules are given.
bool BuildCopyModuleImage(const std::vector<std::vector<QString>>& groupValues, CopyImage* image, QString* error,
                          const ParamValueRule* rule, const ValueRules* rules, const ParamTable* names)
{
    // Refused as the group writers refuse, naming the parameter and its text.
    const auto fail = [error, names](int group, int parameter, const QString* text) {
        // Without names the message falls back to the bare parameter code. A null text means the
        // value is missing; otherwise the message quotes the rejected text.
        const QString name = names ? ParameterName(*names, group, parameter) : ParameterCode(group, parameter);
        *error = text ? BadValueText(name, *text) : FormatString(IDS_WRITE_NO_VALUE, name.toUtf8().constData());
        return false;
    };
    int freqResolution = 0;
    const QString* resolution = ValueText(groupValues, 0, kFreqResolutionParameter);
    // This parameter is itself converted with resolution 0, because the real one is not known
    // until this call succeeds. Every later conversion depends on the result.
    if (!resolution || !ParameterTextToRegister(0, kFreqResolutionParameter, *resolution, 0, &freqResolution))
        return fail(0, kFreqResolutionParameter, resolution);

    CopyImage built;
    for (int group = 0; group < kCopyImageGroups; ++group) {
        const int slotCount = CopyModuleSlots(group);
        if (slotCount == 0) {
            // A group without slots still takes one place holding a single 0, so that an index
            // into the image stays equal to the group number.
            built.push_back({0});
            continue;
        }
        // Slots that no parameter claims stay 0: with parameters 0 and 2 in three slots, the
        // second text goes to slot 2 and slot 1 remains 0.
        std::vector<int> values(slotCount, 0);
        const std::vector<int> parameters = EntryParameters(group);
        const std::size_t entries = group < int(groupValues.size()) ? groupValues[group].size() : 0;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const int parameter = parameters[i];
            if (i >= entries)
                return fail(group, parameter, nullptr);
            const QString& text = groupValues[group][i];
            if (!ParameterTextToRegister(group, parameter, text, freqResolution, &values[parameter])
                || (rule && rules && !rule->IsValue(group, int(i), text, *rules)))
                return fail(group, parameter, &text);
        }
        built.push_back(std::move(values));
    }
    *image = std::move(built);
    return true;
}

std::vector<QString> CopyImageGroupTexts(const CopyImage& image, int group)
{
    std::vector<QString> texts;
    if (CopyModuleSlots(group) == 0 || group >= int(image.size()))
        return texts;
    // Falls back to 0 when group 0 has fewer than 32 values and so no slot 31.
    const int freqResolution =
        !image.empty() && int(image[0].size()) > kFreqResolutionParameter ? image[0][kFreqResolutionParameter] : 0;
    const std::vector<int>& values = image[group];
    for (int parameter : EntryParameters(group)) {
        // Stopping at the first missing slot, not skipping it, keeps the texts aligned with the
        // entry positions.
        if (parameter >= int(values.size()))
            break;
        texts.push_back(FormatRegister(FormatOf(group, parameter), std::uint16_t(values[parameter]), freqResolution));
    }
    return texts;
}

} // namespace orca
