/*
 * Reads label markup in one pass, collecting text into a current span and closing that span
 * whenever a tag changes the style. StyleStack decides whether the inside of a pair of angle
 * brackets is a tag and holds what is open; Parse keeps refused tags as ordinary characters.
 * PlainText runs the same parser and joins the texts, so both agree on what counts as a tag.
 */
#include "engine/ui/TextMarkup.h"

#include <charconv>

#include "engine/core/NumberText.h"

namespace engine {

namespace {

std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    // Both characters must be used up, so "1g" is refused although its first digit parses.
    if (error != std::errc{} || end != two.data() + two.size()) {
        return std::nullopt;
    }
    return value;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        return std::nullopt;
    }
    // Alpha starts opaque: seven characters fill only three channels, nine fill all four.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        std::optional<int> value = HexByte(text.substr(1 + i * 2, 2));
        if (!value) {
            return std::nullopt;
        }
        channels[i] = static_cast<std::uint8_t>(*value);
    }
    return Color::FromRgba(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<float> ParseSize(std::string_view text) {
    std::optional<float> size = NumberText::ParseFloat(text);
    if (!size || *size <= 0) {
        return std::nullopt;
    }
    return size;
}

// The open tags while reading, one stack per kind.
class StyleStack {
public:
    // The innermost open colour and size win; with none open the field stays unset and the label's
    // own value applies.
    TextStyle Current() const {
        TextStyle style;
        style.bold = _bold > 0;
        if (!_colors.empty()) {
            style.color = _colors.back();
        }
        if (!_sizes.empty()) {
            style.size = _sizes.back();
        }
        return style;
    }

    // Applies a tag's inside (without the angle brackets); false when it is not a tag of the markup.
    bool Apply(std::string_view tag, std::string& text) {
        if (tag == "b") {
            ++_bold;
            return true;
        }
        if (tag == "/b") {
            return Close(_bold);
        }
        if (tag == "/color" || tag == "/#") {
            return Pop(_colors);
        }
        if (tag == "/size") {
            return Pop(_sizes);
        }
        if (tag == "br" || tag == "br/") {
            text += '\n';
            return true;
        }
        if (tag.starts_with("color=")) {
            // Falls through to the '#' test, so "color=#ff0000" and "#ff0000" are read alike, and
            // "color=red" is refused.
            tag.remove_prefix(6);
        }
        if (tag.starts_with('#')) {
            return Push(_colors, ParseHexColor(tag));
        }
        if (tag.starts_with("size=")) {
            return Push(_sizes, ParseSize(tag.substr(5)));
        }
        return false;
    }

private:
    static bool Close(int& depth) {
        if (depth == 0) {
            // A closer with nothing open is refused, which leaves it in the text.
            return false;
        }
        --depth;
        return true;
    }
    template <typename T> static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) {
            return false;
        }
        stack.pop_back();
        return true;
    }
    template <typename T> static bool Push(std::vector<T>& stack, std::optional<T> value) {
        if (!value) {
            return false;
        }
        stack.push_back(*value);
        return true;
    }

    int _bold = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
};

} // namespace

std::vector<TextSpan> TextMarkup::Parse(std::string_view text, bool richText) {
    if (!richText) {
        // One span even for empty text, whereas the rich path gives no spans for it.
        return {TextSpan{std::string(text), {}}};
    }
    std::vector<TextSpan> spans;
    StyleStack styles;
    TextSpan current;
    // Empty spans are not stored. The next span takes its style from the stacks, so they must be
    // updated before this is called. Neighbours of equal style are not joined: "a<b></b>c" gives
    // two plain spans.
    auto flush = [&] {
        if (!current.text.empty()) {
            spans.push_back(std::move(current));
        }
        current = TextSpan{{}, styles.Current()};
    };
    for (std::size_t i = 0; i < text.size();) {
        // Stops at the next bracket of either kind, so in "a < b <b>c" the first '<' meets another
        // '<' and stays text, while "<b>" is still read.
        std::size_t close = text[i] == '<' ? text.find_first_of("<>", i + 1) : std::string_view::npos;
        if (close != std::string_view::npos && text[close] == '>') {
            std::string_view tag = text.substr(i + 1, close - i - 1);
            // A line break belongs to the span it ends; a style change starts a new span.
            std::string breakText;
            // The tag is tried on a copy, and the real stacks change only when a style tag is
            // accepted.
            StyleStack tried = styles;
            if (tried.Apply(tag, breakText)) {
                // Only a line break tag writes to breakText, so empty means the style changed.
                if (breakText.empty()) {
                    styles = tried;
                    flush();
                } else {
                    current.text += breakText;
                }
                i = close + 1;
                continue;
            }
        }
        current.text += text[i];
        ++i;
    }
    flush();
    return spans;
}

std::string TextMarkup::PlainText(std::string_view text) {
    std::string plain;
    for (const TextSpan& span : Parse(text)) {
        plain += span.text;
    }
    return plain;
}

} // namespace engine
