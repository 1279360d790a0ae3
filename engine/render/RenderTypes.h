#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace engine {

class RenderBackend;

// A texture made by the backend; 0 draws untextured (vertex colours only).
using TextureId = std::uint32_t;
inline constexpr TextureId NoTexture = 0;

// One corner of a triangle, already in screen pixels (origin top left, y down).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// A rectangle of whole screen pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

// An axis-aligned area in world (or overlay design) units.
struct Rect {
    Vec2 min;
    Vec2 max;

    constexpr bool operator==(const Rect&) const = default;
};

// How a renderer's space maps to the screen for one frame, and the backend drawing it (for renderers
// that make textures, such as text).
struct RenderView {
    Affine2 worldToScreen;
    float pixelsPerUnit = 1;
    RenderBackend* backend = nullptr;
};

// Component-wise product: a sprite's colour tints its shapes.
constexpr Color MultiplyColor(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// a's rgb moved toward mix's rgb by mix's alpha; a keeps its own alpha (a flash over a faded sprite stays
// faded).
constexpr Color MixColor(Color a, Color mix) {
    return {a.r + (mix.r - a.r) * mix.a, a.g + (mix.g - a.g) * mix.a, a.b + (mix.b - a.b) * mix.a, a.a};
}

} // namespace engine
