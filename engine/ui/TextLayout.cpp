/*
 * Turns styled spans into placed lines and runs, in passes that build on one another. Spans are
 * cut into tokens, the tokens are measured with the font metrics, and the measured tokens are
 * packed greedily into lines. Build then trims and stacks the lines, which settles the block's
 * width, and only after that can it align them and merge tokens into runs. A token finds its style
 * by span index, so the resolved styles must stay parallel to the spans.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

enum class TokenKind { Word, Space, Break };

// The resolved style of a span.
struct SpanStyle {
    float size;
    bool bold;
    Color color;
};

struct Token {
    std::size_t span;
    TokenKind kind;
    std::string text;
    float width = 0;
    // Left edge from the start of the line, before alignment shifts the line.
    float x = 0;
};

struct LineTokens {
    std::vector<Token> tokens;
    float size = 0; // the largest size on the line, breaks and spaces included
};

// Slack for rounding in the summed widths, so text exactly as wide as the limit does not wrap.
constexpr float WrapTolerance = 0.01f;

TokenKind KindOf(char32_t c) {
    if (c == '\n') {
        return TokenKind::Break;
    }
    return c == ' ' || c == '\t' ? TokenKind::Space : TokenKind::Word;
}

// Words are runs of narrow characters; every wide character is a word of its own, so lines may break
// between any two of them; spaces group; every line break stands alone.
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans) {
    std::vector<Token> tokens;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        // Starts false for each span, so a token never crosses a span and has one style; once
        // true, tokens.back() is a token of this span.
        bool joinable = false;
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t start = pos;
            char32_t c = Utf8::Next(text, pos);
            TokenKind kind = KindOf(c);
            bool wide = kind == TokenKind::Word && Utf8::IsWide(c);
            if (joinable && !wide && kind != TokenKind::Break && tokens.back().kind == kind) {
                tokens.back().text.append(text, start, pos - start);
            } else {
                tokens.push_back({s, kind, text.substr(start, pos - start)});
            }
            joinable = !wide && kind != TokenKind::Break;
        }
    }
    return tokens;
}

// The width of a line without the spaces it ends with.
float TrimmedWidth(std::vector<Token>& tokens) {
    while (!tokens.empty() && tokens.back().kind == TokenKind::Space) {
        tokens.pop_back();
    }
    return tokens.empty() ? 0 : tokens.back().x + tokens.back().width;
}

// Places each token at the running x. With a width of 100, a word of 60, a space of 10 and a word
// of 40 reach 110, so the second word starts a new line at x 0. There is at least one line even
// without tokens, and baseSize is the smallest size a line can have.
std::vector<LineTokens> BreakLines(std::vector<Token> tokens, const std::vector<SpanStyle>& styles,
                                   float wrapWidth, float baseSize) {
    std::vector<LineTokens> lines(1);
    lines.back().size = baseSize;
    float x = 0;
    // Whether the current line began by wrapping rather than at a line break or the start of the
    // text.
    bool wrapped = false;
    auto newLine = [&](bool soft) {
        lines.emplace_back();
        lines.back().size = baseSize;
        x = 0;
        wrapped = soft;
    };
    for (Token& token : tokens) {
        LineTokens* line = &lines.back();
        float size = styles[token.span].size;
        if (token.kind == TokenKind::Break) {
            // The break counts for the line it ends, so an empty line still takes the height of
            // the break's style.
            line->size = std::max(line->size, size);
            newLine(false);
            continue;
        }
        // Spaces that follow a wrap are dropped, while those after a written line break stay as
        // indentation.
        if (token.kind == TokenKind::Space && line->tokens.empty() && wrapped) {
            continue;
        }
        bool overflows = wrapWidth > 0 && x + token.width > wrapWidth + WrapTolerance;
        // Spaces never cause a wrap, and a word that is too wide stays put when the line is still
        // empty, since a new line would give it no more room.
        if (token.kind == TokenKind::Word && overflows && !line->tokens.empty()) {
            newLine(true);
            // Adding a line can reallocate the vector, so the old pointer must not be used any
            // more.
            line = &lines.back();
        }
        token.x = x;
        x += token.width;
        line->size = std::max(line->size, size);
        line->tokens.push_back(std::move(token));
    }
    return lines;
}

} // namespace

TextLayout TextLayout::Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                             const FontMetrics& metrics) {
    std::vector<SpanStyle> styles;
    for (const TextSpan& span : spans) {
        // A span can add bold but cannot take it away when the settings ask for it.
        styles.push_back({span.style.size.value_or(settings.fontSize), span.style.bold || settings.bold,
                          span.style.color.value_or(settings.color)});
    }
    std::vector<Token> tokens = Tokenize(spans);
    for (Token& token : tokens) {
        const SpanStyle& style = styles[token.span];
        if (token.kind != TokenKind::Break) {
            token.width = metrics.Advance(token.text, style.size, style.bold);
        }
    }
    std::vector<LineTokens> lines =
        BreakLines(std::move(tokens), styles, settings.wrapWidth, settings.fontSize);

    TextLayout layout;
    float top = 0;
    for (LineTokens& lineTokens : lines) {
        TextLine line;
        line.width = TrimmedWidth(lineTokens.tokens);
        float ascent = 0;
        float descent = 0;
        float height = 0;
        // Every size on the line counts, so a line of one large word is as tall as that word.
        auto measure = [&](float size) {
            LineMetrics m = metrics.Line(size);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            height = std::max(height, m.lineHeight);
        };
        // Covers lines left without tokens and sizes that belong only to breaks or trimmed spaces.
        measure(lineTokens.size);
        for (const Token& token : lineTokens.tokens) {
            measure(styles[token.span].size);
        }
        line.top = top;
        line.height = height * settings.lineSpacing;
        // Splits the height beyond ascent and descent evenly above and below. With ascent 30,
        // descent 10 and height 50 the baseline lies 5 + 30 = 35 below the top.
        line.baseline = top + (line.height - (ascent + descent)) * 0.5f + ascent;
        top += line.height;
        layout._lines.push_back(line);
        layout._size.x = std::max(layout._size.x, line.width);
    }
    layout._size.y = top;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = layout._lines[i];
        // In a block 200 wide, a line of 120 has 80 to spare, so it starts at 40 when centred and
        // at 80 when right aligned.
        float spare = layout._size.x - line.width;
        line.x = settings.align == TextAlign::Left     ? 0
                 : settings.align == TextAlign::Center ? spare * 0.5f
                                                       : spare;
        // Neighbouring tokens of one style on a line become one run.
        const std::size_t firstRun = layout._runs.size();
        for (const Token& token : lines[i].tokens) {
            PlacedRun* last = layout._runs.size() > firstRun ? &layout._runs.back() : nullptr;
            const SpanStyle& style = styles[token.span];
            bool sameRun = last != nullptr && last->size == style.size && last->bold == style.bold &&
                           last->color == style.color;
            if (sameRun) {
                last->text += token.text;
                // Measured from the run's own left edge to the end of this token, as last->x
                // already includes line.x.
                last->width = line.x + token.x + token.width - last->x;
            } else {
                layout._runs.push_back({token.text, style.size, style.bold, style.color, line.x + token.x,
                                        line.baseline, token.width});
            }
        }
    }
    return layout;
}

} // namespace engine
