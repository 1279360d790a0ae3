#pragma once

#include <cstdint>

namespace engine {

// Size of the drawing surface in pixels, kept current by the display (window resizes included). Code that
// lays things out against the screen edges reads it; ChangeCount() tells it when to lay out again.
class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width();
    static int Height();
    // Sizes without area are ignored.
    static void SetSize(int width, int height);
    // Goes up by one on every change of size.
    static std::uint64_t ChangeCount();
};

} // namespace engine
