#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// How a stretch of label text differs from the label's own settings.
struct TextStyle {
    bool bold = false;
    std::optional<Color> color; // none: the label's colour
    std::optional<float> size;  // none: the label's font size, in design units

    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style; it may hold line breaks ('\n').
struct TextSpan {
    std::string text;
    TextStyle style;

    bool operator==(const TextSpan&) const = default;
};

// Reads the small markup of labels:
//   <b>bold</b>   <#rrggbb>colour</color> (also <#rrggbbaa>, <color=#rrggbb> and the closer </#>)
//   <size=N>size in design units</size>   <br> and '\n' for a line break
// Tags nest, each kind keeping its own stack, so a closer ends the latest open tag of its kind. Anything
// that is not a well-formed tag (an unknown name, a bad colour or size, a closer with nothing open) stays in
// the text as written.
class TextMarkup {
public:
    // Without rich text the whole text is one plain span.
    static std::vector<TextSpan> Parse(std::string_view text, bool richText = true);
    // The text with the tags taken out and <br> turned into '\n'.
    static std::string PlainText(std::string_view text);
};

} // namespace engine
