#pragma once
// Choices of the pages that follow the drive's voltage class by the list of
// models the pages know rather than by the code's magnitude: model code 1205
// and every code below 400 are the 200 V class, the nine 400 V models (401
// to 425) the 400 V class; any other code has no case and takes the
// choice's default. A table lives at namespace scope:
//
//   constexpr ModelListCases<Limits> kCases = ByModelList(class200, class400);
//   ByModelCode(kCases, Otherwise::Untested, Decimals(1))
#include "params/keyed.h"

#include <array>
#include <climits>

namespace lynx {

template <class T>
using ModelListCases = std::array<KeyCase<T>, 11>;

template <class T>
constexpr ModelListCases<T> ByModelList(T class200, T class400)
{
    return {{{INT_MIN, 399, class200},
             {1205, 1205, class200},
             {401, 401, class400},
             {402, 402, class400},
             {403, 403, class400},
             {405, 405, class400},
             {408, 408, class400},
             {410, 410, class400},
             {415, 415, class400},
             {420, 420, class400},
             {425, 425, class400}}};
}

// The choice of a table by the drive's model code.
template <class T>
constexpr Keyed<T> ByModelCode(const ModelListCases<T>& cases, Otherwise otherwise, T fallback)
{
    return ByTable<T>(DriveKey::ModelCode, std::span<const KeyCase<T>>(cases), otherwise, fallback);
}

} // namespace lynx
