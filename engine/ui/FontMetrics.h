#pragma once

#include <string_view>

namespace engine {

// Vertical measures of a font at one size, in the units the size is given in.
struct LineMetrics {
    float ascent = 0;     // baseline to the top of the tallest glyphs
    float descent = 0;    // baseline to the bottom of the lowest glyphs (positive)
    float lineHeight = 0; // baseline to baseline
};

// What text layout asks of a font. Sizes and results are in design units.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    virtual float Advance(std::string_view utf8, float size, bool bold) const = 0;
    virtual LineMetrics Line(float size) const = 0;
};

} // namespace engine
