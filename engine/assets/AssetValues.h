#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/AssetJson.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

// The value forms that template fields and sprite shapes share; each gives nullopt for anything else.
class AssetValues {
public:
    static std::optional<float> FiniteNumber(const AssetJson& value);
    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> ParseColor(const AssetJson& value);
    // [x, y] or, when allowZ, also [x, y, z] (z is 0 when left out).
    static std::optional<Vec3> ParseVector(const AssetJson& value, bool allowZ);
};

} // namespace engine
