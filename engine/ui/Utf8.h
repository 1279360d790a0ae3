#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The little UTF-8 the text layout needs: stepping through code points and telling wide (CJK) characters,
// which may break a line anywhere, from narrow ones.
struct Utf8 {
    static constexpr char32_t Replacement = 0xFFFD;

    // Decodes the code point at pos and moves pos past it; a malformed byte counts as one replacement.
    static char32_t Next(std::string_view text, std::size_t& pos) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++pos;
            return lead;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        }
        if (extra == 0 || pos + extra >= text.size()) {
            ++pos;
            return Replacement;
        }
        for (std::size_t i = 1; i <= extra; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) {
                ++pos;
                return Replacement;
            }
            code = (code << 6) | (next & 0x3F);
        }
        pos += extra + 1;
        return code;
    }

    // East Asian wide and full-width characters (CJK ideographs, kana, hangul, full-width punctuation).
    static constexpr bool IsWide(char32_t c) {
        return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
               (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
               (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    }
};

} // namespace engine
