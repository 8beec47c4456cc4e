/*
 * Overrides one parameter entry at a time with the factory settings that depend on frequency base
 * and model. ApplyFactoryValues runs independent checks on group and index, and Put writes the
 * factory text and, when asked, the current value. An entry that no check matches stays as it was.
 */
#include "wren/factoryvalues.h"

#include <QStringList>

namespace wren {

namespace {
// By frequency base; "both" puts the value into the current value too.
struct FrequencyValue {
    int group;
    int index;
    const char* at50;
    bool both50;
    const char* at60;
    bool both60;
};
// In a new project, 01-00 at 60 Hz gets "4" as factory and current value; at 50 Hz only its
// factory value changes, to "1".
constexpr FrequencyValue kFrequencyValues[] = {
    {0, 10, "50.00", false, "60.00", true}, {0, 11, "50.00", false, "60.00", true},
    {1, 0, "1", false, "4", true},          {1, 2, "50.00", true, "60.00", true},
    {1, 4, "25.00", true, "30.00", true},   {1, 6, "10.00", true, "12.00", true},
    {1, 8, "0.50", true, "0.60", true},     {2, 3, "1430", true, "1680", true},
    {12, 3, "1500", true, "1800", true},
};

// By rating code: the motor's no-load and rated current, 02-00 and 02-01.
struct RatingValue {
    const char* codes;
    const char* noLoadCurrent;
    const char* ratedCurrent;
};
constexpr RatingValue kRatingValues[] = {
    {"1P2 2P2", "0.5", "1.0"}, {"1P5 2P5", "0.9", "1.9"}, {"101 201", "1.7", "3.4"},
    {"202", "2.8", "5.7"},     {"203", "4.0", "8.0"},
};
constexpr int kMotorGroup = 2;
constexpr int kMaintenanceGroup = 13;

void Put(ParamEntry& entry, const QString& value, bool both)
{
    entry.factory = value;
    if (both)
        entry.value = value;
}
} // namespace

// A text that ends early gives a shorter piece: "Wren-2P" yields "2P", which the size test in
// ApplyFactoryValues keeps away from the motor table.
QString RatingCode(const QString& model) { return model.mid(5, 3); }

void ApplyFactoryValues(ParamEntry& entry, int group, int index, const FactoryContext& context)
{
    for (const FrequencyValue& f : kFrequencyValues) {
        if (f.group != group || f.index != index)
            continue;
        if (context.freqIndex == 0)
            Put(entry, QString::fromLatin1(f.at50), f.both50 && context.newProject);
        else if (context.freqIndex == 1)
            Put(entry, QString::fromLatin1(f.at60), f.both60 && context.newProject);
    }
    const QString rating = RatingCode(context.model);
    if (group == kMotorGroup && (index == 0 || index == 1) && rating.size() == 3) {
        for (const RatingValue& r : kRatingValues) {
            // Splitting makes this a whole-code match: "2P5" is found in the second row, so 02-00
            // gets "0.9" and 02-01 gets "1.9".
            if (!QString::fromLatin1(r.codes).split(u' ').contains(rating))
                continue;
            Put(entry, QString::fromLatin1(index == 0 ? r.noLoadCurrent : r.ratedCurrent), context.newProject);
        }
    }
    if (group == kMaintenanceGroup && index == 0)
        Put(entry, rating, context.newProject);
    // Sets the current value alone and leaves the factory text; version 1050 becomes "1.050".
    if (group == kMaintenanceGroup && index == 1 && context.linked && context.newProject)
        entry.value = QString::asprintf("%.3f", context.version * 0.001);
}

} // namespace wren
