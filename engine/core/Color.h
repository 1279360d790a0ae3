/*
 * Holds a colour as four float channels, opaque white by default; FromRgba maps 8-bit channels
 * onto 0 to 1 (255 gives 1).
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color FromRgba(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                    std::uint8_t a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
};

} // namespace engine
