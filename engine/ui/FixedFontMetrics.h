#pragma once

#include "engine/ui/FontMetrics.h"

namespace engine {

// Metrics that need no font file: every narrow character is 0.55 em wide (0.6 bold), every wide one
// 1 em. Layout with them is the same on every machine, which tests rely on, and it is what labels use when
// the font cannot be found.
class FixedFontMetrics : public FontMetrics {
public:
    static constexpr float NarrowAdvance = 0.55f;
    static constexpr float BoldNarrowAdvance = 0.6f;
    static constexpr float WideAdvance = 1.0f;
    static constexpr float Ascent = 0.8f;
    static constexpr float Descent = 0.2f;
    static constexpr float LineHeight = 1.25f;

    float Advance(std::string_view utf8, float size, bool bold) const override;
    LineMetrics Line(float size) const override;
};

} // namespace engine
