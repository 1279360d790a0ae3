/*
 * Checks line breaking, alignment and styling of text using fixed character widths, so results can
 * be worked out by hand and no font is needed. Lay parses the markup and builds a layout. The
 * tests then read its lines, which carry width and position, and its runs, which are pieces of
 * text in one style. A table of cases covers the wrapping rules.
 */
#include <gtest/gtest.h>

#include "engine/ui/FixedFontMetrics.h"
#include "engine/ui/TextLayout.h"

using engine::TextAlign;
using engine::TextLayout;
using engine::TextLayoutSettings;
using engine::TextMarkup;
using engine::Vec2;

namespace {

// With the fixed metrics at size 40: a narrow character is 22 wide (24 bold), a wide one 40, a line 50 high.
class TextLayoutTest : public testing::Test {
protected:
    // A wrap width of 0 means no wrapping, so lines then end at hard breaks alone.
    TextLayout Lay(const char* text, float wrapWidth = 0, TextAlign align = TextAlign::Left) const {
        TextLayoutSettings settings;
        settings.fontSize = 40;
        settings.wrapWidth = wrapWidth;
        settings.align = align;
        return TextLayout::Build(TextMarkup::Parse(text), settings, _metrics);
    }
    static std::vector<std::string> RunTexts(const TextLayout& layout) {
        std::vector<std::string> texts;
        for (const auto& run : layout.Runs()) {
            texts.push_back(run.text);
        }
        return texts;
    }

    engine::FixedFontMetrics _metrics;
};

TEST_F(TextLayoutTest, OneLineWithoutAWidth) {
    TextLayout layout = Lay("Hello world");
    EXPECT_EQ(layout.Size(), Vec2(242, 50));
    ASSERT_EQ(layout.Runs().size(), 1u);
    EXPECT_EQ(layout.Runs()[0].text, "Hello world");
    EXPECT_EQ(layout.Runs()[0].baseline, 5 + 32); // the glyph box (40) centred in the line (50)
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    // The expected run texts. An empty line has no run, so this list can be shorter than
    // lineWidths, which has an entry for each line.
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
};

const WrapCase WrapCases[] = {
    {"AtASpace", "Hello world", 200, {"Hello", "world"}, {110, 110}},
    {"KeepsWhatFits", "ab cd ef", 160, {"ab cd", "ef"}, {110, 44}},
    {"BetweenWideCharacters", "一二三四五", 130, {"一二三", "四五"}, {120, 80}},
    {"MixedScripts", "金币x2金币", 130, {"金币x2", "金币"}, {124, 80}},
    {"ALongWordStaysWhole", "abcdefghij xy", 100, {"abcdefghij", "xy"}, {220, 44}},
    {"HardBreaksKeepEmptyLines", "a\n\nb", 0, {"a", "b"}, {22, 0, 22}},
};

class TextWrapCases : public TextLayoutTest, public testing::WithParamInterface<WrapCase> {};

// Widths follow from the fixed metrics. In MixedScripts two wide and two narrow characters make 80
// + 44 = 124, and another wide one would exceed 130. In ALongWordStaysWhole the 220 wide word
// overflows the limit of 100 because it offers no place to break.
TEST_P(TextWrapCases, BreaksLines) {
    const WrapCase& c = GetParam();
    TextLayout layout = Lay(c.text, c.width);
    EXPECT_EQ(RunTexts(layout), c.lines);
    ASSERT_EQ(layout.Lines().size(), c.lineWidths.size());
    for (std::size_t i = 0; i < c.lineWidths.size(); ++i) {
        EXPECT_FLOAT_EQ(layout.Lines()[i].width, c.lineWidths[i]) << "line " << i;
        EXPECT_FLOAT_EQ(layout.Lines()[i].top, 50.0f * static_cast<float>(i)) << "line " << i;
    }
    // No run starts with the space it wrapped at.
    for (const auto& run : layout.Runs()) {
        EXPECT_NE(run.text.front(), ' ');
    }
}

INSTANTIATE_TEST_SUITE_P(Wrap, TextWrapCases, testing::ValuesIn(WrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, LinesAlignWithinTheWidestLine) {
    struct Case {
        TextAlign align;
        float secondLineX;
    };
    // The lines are 132 and 44 wide, which leaves 88 units beside the second: none of it goes to
    // the left of the text, half, or all.
    for (Case c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 44}, Case{TextAlign::Right, 88}}) {
        TextLayout layout = Lay("abcdef\nab", 0, c.align);
        ASSERT_EQ(layout.Lines().size(), 2u);
        EXPECT_FLOAT_EQ(layout.Lines()[1].x, c.secondLineX);
        EXPECT_FLOAT_EQ(layout.Runs()[1].x, c.secondLineX);
    }
}

TEST_F(TextLayoutTest, ALargerSizeMakesItsLineTallerAndSharesTheBaseline) {
    TextLayout layout = Lay("<size=80>大</size>小");
    ASSERT_EQ(layout.Runs().size(), 2u);
    // The large character is 80 wide and the small one 40. The larger size sets the line height,
    // 100.
    EXPECT_EQ(layout.Size(), Vec2(120, 100));
    EXPECT_EQ(layout.Runs()[0].width, 80);
    EXPECT_EQ(layout.Runs()[1].x, 80);
    EXPECT_EQ(layout.Runs()[0].baseline, layout.Runs()[1].baseline);
    // Everything doubles from size 40: 10 above the glyph box and 64 down to the baseline. The
    // small character sits on that baseline too.
    EXPECT_EQ(layout.Runs()[0].baseline, 10 + 64);
}

TEST_F(TextLayoutTest, StylesSplitRunsAndBoldIsWider) {
    TextLayout layout = Lay("ab<b>cd</b><#ff0000>ef</color>");
    ASSERT_EQ(RunTexts(layout), (std::vector<std::string>{"ab", "cd", "ef"}));
    EXPECT_TRUE(layout.Runs()[1].bold);
    // Two bold characters of 24 make 48 instead of 44, and the next run must start after that
    // wider text, at 92.
    EXPECT_EQ(layout.Runs()[1].width, 48);
    EXPECT_EQ(layout.Runs()[2].x, 44 + 48);
    EXPECT_EQ(layout.Runs()[2].color, engine::Color::FromRgba(0xff, 0, 0));
    EXPECT_EQ(layout.Runs()[0].color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(TextLayoutTest, LineSpacingScalesEveryLine) {
    TextLayoutSettings settings;
    settings.fontSize = 40;
    settings.lineSpacing = 1.5f;
    TextLayout layout = TextLayout::Build(TextMarkup::Parse("a\nb"), settings, _metrics);
    // The spacing also applies to the first line: two lines of 50 * 1.5 = 75 make 150.
    EXPECT_FLOAT_EQ(layout.Size().y, 150);
    EXPECT_FLOAT_EQ(layout.Lines()[1].top, 75);
}

} // namespace
