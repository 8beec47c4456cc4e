/*
 * Writes drive-dependent texts from fixed tables into the parameter table. Frequency base, voltage
 * class and model code each choose their own set of entries, and every write goes through Apply,
 * which skips positions the table lacks.
 */
#include "lynx/factorypatch.h"

#include "lynx/modeltable.h"

namespace lynx {

namespace {

// By frequency base: 50 Hz, then 60 Hz.
constexpr struct {
    int group;
    int entry;
    const char* base50;
    const char* base60;
} kFrequencyPatches[] = {
    {0, 8, "50.00", "60.00"}, {0, 11, "50.00", "60.00"}, {0, 12, "50.00", "60.00"}, {1, 0, "0", "9"},
    {1, 2, "50.00", "60.00"}, {1, 4, "25.00", "30.00"},  {1, 6, "10.00", "12.00"},  {1, 8, "0.50", "0.60"},
};

// By voltage class: 200 V, then 400 V.
struct ClassPatch {
    int group;
    int entry;
    const char* class200;
    const char* class400;
};
// Applied for every model code, as are the late class patches; only the voltage class decides the
// text.
constexpr ClassPatch kMaxVoltage = {1, 1, "220.0", "440.0"};
constexpr ClassPatch kLateClassPatches[] = {
    {8, 4, "380.0", "760.0"},
    {11, 14, "380.0", "760.0"},
    {12, 3, "1500", "1800"},
};
// This and kUndervoltage are written only when the model code has a row in kRatings.
constexpr ClassPatch kRatedVoltage = {2, 4, "220.0", "380.0"};
constexpr ClassPatch kUndervoltage = {7, 13, "190.0", "380.0"};

// Motor currents (02-00, 02-01) and power (02-05) of each rated model.
constexpr struct {
    int code;
    const char* noLoadCurrent;
    const char* ratedCurrent;
    const char* power;
} kRatings[] = {
    {201, "1.7", "3.4", "0.8"},    {202, "3.1", "6.1", "1.5"},    {203, "4.4", "8.7", "2.2"},
    {205, "6.8", "13.5", "3.7"},   {208, "10.0", "20.0", "5.5"},  {210, "13.0", "26.0", "7.5"},
    {215, "18.5", "37.0", "11.0"}, {220, "25.0", "50.0", "15.0"}, {1205, "1.0", "1.8", "0.4"},
    {401, "0.8", "1.6", "0.5"},    {402, "1.5", "3.0", "1.5"},    {403, "2.2", "4.3", "2.2"},
    {405, "3.4", "6.8", "3.7"},    {408, "5.0", "10.0", "5.5"},   {410, "6.3", "12.5", "7.5"},
    {415, "9.2", "18.5", "11.0"},  {420, "12.5", "25.0", "15.0"}, {425, "12.5", "36.0", "18.5"},
};

void Apply(ParamTable& params, int group, int entry, const char* text)
{
    if (group >= int(params.size()) || entry >= int(params[size_t(group)].entries.size()))
        return;
    ParamEntry& e = params[size_t(group)].entries[size_t(entry)];
    // Sets both texts, so a value the entry held before is lost and the entry starts out at its
    // factory setting.
    e.factory = e.value = QString::fromLatin1(text);
}

void Apply(ParamTable& params, const ClassPatch& patch, bool class200)
{
    Apply(params, patch.group, patch.entry, class200 ? patch.class200 : patch.class400);
}

} // namespace

void PatchFactoryValues(ParamTable& params, int modelCode, int freqBase)
{
    if (freqBase == 0 || freqBase == 1)
        for (const auto& p : kFrequencyPatches)
            Apply(params, p.group, p.entry, freqBase == 0 ? p.base50 : p.base60);

    // The class is worked out once from the model code and serves all class patches, even for a
    // code without a rating.
    const bool class200 = IsClass200(modelCode);
    Apply(params, kMaxVoltage, class200);
    // Codes are unique in the table, so at most one row applies. Model 202 gets 3.1 in 02-00, 6.1
    // in 02-01 and 1.5 in 02-05; an unlisted code leaves these entries, 02-04 and 07-13 as they
    // were.
    for (const auto& rating : kRatings) {
        if (rating.code != modelCode)
            continue;
        Apply(params, 2, 0, rating.noLoadCurrent);
        Apply(params, 2, 1, rating.ratedCurrent);
        Apply(params, 2, 5, rating.power);
        Apply(params, kRatedVoltage, class200);
        Apply(params, kUndervoltage, class200);
    }
    for (const ClassPatch& patch : kLateClassPatches)
        Apply(params, patch, class200);
}

} // namespace lynx
