#pragma once

#include <box2d/box2d.h>

#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"

// Conversions between design units and Box2D's metres. Only the physics layer's sources include this: above
// it, nothing sees metres.
namespace engine::box2dconvert {

constexpr float UnitsPerMetre = 100.0f;
constexpr float UnitsPerMetreSquared = UnitsPerMetre * UnitsPerMetre;

inline float ToMetres(float units) {
    return units / UnitsPerMetre;
}
inline float ToUnits(float metres) {
    return metres * UnitsPerMetre;
}
inline b2Vec2 ToMetres(Vec2 units) {
    return {units.x / UnitsPerMetre, units.y / UnitsPerMetre};
}
inline Vec2 ToUnits(const b2Vec2& metres) {
    return {metres.x * UnitsPerMetre, metres.y * UnitsPerMetre};
}
inline float ToRadians(float degrees) {
    return degrees * Mathf::Deg2Rad;
}
inline float ToDegrees(float radians) {
    return radians * Mathf::Rad2Deg;
}

} // namespace engine::box2dconvert
