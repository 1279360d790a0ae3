/*
 * Escapes control characters and malformed bytes in a single pass over the text. Each step
 * measures the sequence at the current position, then either copies it whole or writes one escape
 * for it.
 */
#include "engine/core/PrintableText.h"

#include <fmt/format.h>

namespace engine {

namespace {

unsigned char ByteAt(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(text[index]);
}

// The length of the UTF-8 sequence starting at index, or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t index) {
    const unsigned char lead = ByteAt(text, index);
    // 80 to BF only continue a sequence, and C0, C1 and F5 upward never occur in UTF-8, so none of
    // them can lead.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || index + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((ByteAt(text, index + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// C0 controls and DEL, or U+0080 to U+009F (C2 80 to C2 9F).
bool IsControl(std::string_view sequence) {
    const unsigned char lead = ByteAt(sequence, 0);
    if (sequence.size() == 1) {
        return lead < 0x20 || lead == 0x7F;
    }
    return sequence.size() == 2 && lead == 0xC2 && ByteAt(sequence, 1) <= 0x9F;
}

} // namespace

std::string PrintableText::Of(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = SequenceLength(text, i);
        // A bad byte is consumed alone and the scan resumes right after it: E2 82 41 becomes
        // "\xe2\x82A".
        const std::string_view sequence = text.substr(i, length == 0 ? 1 : length);
        if (length == 0 || IsControl(sequence)) {
            // The last byte is the one shown: 1B gives "\x1b", and the pair C2 85 gives "\x85".
            printable += fmt::format("\\x{:02x}", ByteAt(sequence, sequence.size() - 1));
        } else {
            printable += sequence;
        }
        i += sequence.size();
    }
    return printable;
}

} // namespace engine
