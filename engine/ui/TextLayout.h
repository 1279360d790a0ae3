#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextMarkup.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextLayoutSettings {
    float fontSize = 40;     // design units
    bool bold = false;       // the whole text bold, besides <b>
    Color color{1, 1, 1, 1}; // for text without a colour tag
    float wrapWidth = 0;     // lines break to fit this width; 0 or less: only at line breaks
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1; // factor on each line's height
};

// A piece of a line in one style, placed in the text block (origin at its top left, y down).
struct PlacedRun {
    std::string text;
    float size = 0;
    bool bold = false;
    Color color;
    float x = 0;
    float baseline = 0;
    float width = 0;
};

struct TextLine {
    float top = 0;
    float height = 0;
    float baseline = 0;
    float x = 0; // left edge after alignment
    float width = 0;
};

// Lines of styled text laid out with a font's metrics: greedy wrapping at spaces and between wide (CJK)
// characters, a word longer than the width kept whole on its own line, spaces at the end of a wrapped line
// dropped, each line aligned within the widest one.
class TextLayout {
public:
    static TextLayout Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                            const FontMetrics& metrics);

    // Width of the widest line and the height of all lines.
    Vec2 Size() const { return _size; }
    const std::vector<TextLine>& Lines() const { return _lines; }
    const std::vector<PlacedRun>& Runs() const { return _runs; }

private:
    std::vector<TextLine> _lines;
    std::vector<PlacedRun> _runs;
    Vec2 _size;
};

} // namespace engine
