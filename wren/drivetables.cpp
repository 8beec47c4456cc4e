#include "wren/drivetables.h"

namespace wren {

namespace {
struct Model {
    int code;
    const char* name;
};
// Searched in this order; the first equal code wins.
constexpr Model kModels[] = {
    {1102, "Wren-1P2-H"}, {1105, "Wren-1P5-H"}, {101, "Wren-101-H"}, {1202, "Wren-2P2-H"},
    {1205, "Wren-2P5-H"}, {201, "Wren-201-H"},  {202, "Wren-202-H"}, {203, "Wren-203-H"},
};
} // namespace

QString ModelNameFromCode(int code)
{
    for (const Model& model : kModels)
        if (model.code == code)
            return QString::fromLatin1(model.name);
    return QString();
}

} // namespace wren
