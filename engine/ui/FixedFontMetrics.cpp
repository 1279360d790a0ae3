/*
 * Adds up fixed widths in em and scales the sum by the size: two narrow characters and a wide one
 * at size 20 measure 42, or 44 in bold.
 */
#include "engine/ui/FixedFontMetrics.h"

#include "engine/ui/Utf8.h"

namespace engine {

float FixedFontMetrics::Advance(std::string_view utf8, float size, bool bold) const {
    float em = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = Utf8::Next(utf8, pos);
        em += Utf8::IsWide(c) ? WideAdvance : (bold ? BoldNarrowAdvance : NarrowAdvance);
    }
    return em * size;
}

LineMetrics FixedFontMetrics::Line(float size) const {
    return {Ascent * size, Descent * size, LineHeight * size};
}

} // namespace engine
