/*
 * Feeds marked-up text to the parser and compares the complete list of styled spans it returns.
 * Most inputs sit in one table that a single parameterised test walks, so a new case is one more
 * row. The separate tests at the end cover parsing with tags switched off, the plain-text form and
 * inputs that yield no span.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextMarkup.h"

using engine::Color;
using engine::TextMarkup;
using engine::TextSpan;
using engine::TextStyle;

namespace {

// The braces follow the field order bold, colour, size; an empty optional means that no tag set
// that property.
TextStyle Bold() {
    return {true, std::nullopt, std::nullopt};
}
TextStyle Colored(Color color, bool bold = false) {
    return {bold, color, std::nullopt};
}
TextStyle Sized(float size, std::optional<Color> color = std::nullopt) {
    return {false, color, size};
}

// Defined above the table because its rows copy these values, and globals in one file are
// initialised in order of definition.
const Color Red = Color::FromRgba(0xff, 0, 0);
const Color Green = Color::FromRgba(0, 0x80, 0);

struct MarkupCase {
    const char* name;
    const char* text;
    std::vector<TextSpan> spans;
};

// A tag that is refused stays in the text as typed, and text whose style does not change stays one
// span, as the line-break row shows.
const MarkupCase Cases[] = {
    {"Plain", "金币 120", {{"金币 120", {}}}},
    {"Bold", "a<b>b</b>c", {{"a", {}}, {"b", Bold()}, {"c", {}}}},
    {"Colour", "<#ff0000>红</color>字", {{"红", Colored(Red)}, {"字", {}}}},
    {"ColourWithAlpha", "<#ff000080>x", {{"x", Colored(Color::FromRgba(0xff, 0, 0, 0x80))}}},
    {"ColourLongForm", "<color=#008000>g</color>", {{"g", Colored(Green)}}},
    {"ColourShortCloser", "<#008000>g</#>h", {{"g", Colored(Green)}, {"h", {}}}},
    {"Size", "<size=60>大</size>小", {{"大", Sized(60)}, {"小", {}}}},
    {"Nested",
     "<size=50><#ff0000>a<#008000>b</color>c</color>d</size>",
     {{"a", Sized(50, Red)}, {"b", Sized(50, Green)}, {"c", Sized(50, Red)}, {"d", Sized(50)}}},
    // Each kind of tag keeps its own stack, so a closer ends the latest open tag of its own kind.
    {"CrossedTags", "<b><#ff0000>x</b>y</color>", {{"x", Colored(Red, true)}, {"y", Colored(Red)}}},
    {"LineBreaks", "one\ntwo<br>three", {{"one\ntwo\nthree", {}}}},
    {"UnclosedRunsToTheEnd", "<b>bold to the end", {{"bold to the end", Bold()}}},
    {"UnknownTagIsText", "<i>x</i>", {{"<i>x</i>", {}}}},
    {"BadColourIsText", "<#12345g>x", {{"<#12345g>x", {}}}},
    {"ShortColourIsText", "<#fff>x", {{"<#fff>x", {}}}},
    {"BadSizeIsText", "<size=big>x<size=0>y<size=-3>z", {{"<size=big>x<size=0>y<size=-3>z", {}}}},
    {"CloserWithoutOpenerIsText", "a</b>b</color>c</size>", {{"a</b>b</color>c</size>", {}}}},
    {"LoneBracketsAreText", "1 < 2 > 0 <", {{"1 < 2 > 0 <", {}}}},
    {"BracketBeforeATag", "<<b>x", {{"<", {}}, {"x", Bold()}}},
};

class TextMarkupCases : public testing::TestWithParam<MarkupCase> {};

TEST_P(TextMarkupCases, Parses) {
    EXPECT_EQ(TextMarkup::Parse(GetParam().text), GetParam().spans);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Markup, TextMarkupCases, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextMarkupTest, WithoutRichTextTagsStayText) {
    EXPECT_EQ(TextMarkup::Parse("<b>x</b>", false), (std::vector<TextSpan>{{"<b>x</b>", {}}}));
}

TEST(TextMarkupTest, PlainTextDropsTheTagsAndKeepsTheBreaks) {
    // The unknown <i> survives here too, since only recognised tags are removed.
    EXPECT_EQ(TextMarkup::PlainText("<b>MAX</b> <#ffcc00>SCORE:</color><br>12<i>"), "MAX SCORE:\n12<i>");
}

TEST(TextMarkupTest, EmptyTextGivesNoSpan) {
    EXPECT_TRUE(TextMarkup::Parse("").empty());
    // A tag pair with nothing between it adds no empty span.
    EXPECT_TRUE(TextMarkup::Parse("<b></b>").empty());
}

} // namespace
