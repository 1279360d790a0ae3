/*
 * Exercises text labels from layout to drawn texture, then the font library beneath them. The
 * first tests need no real font: they check block alignment, wrapping and fading against computed
 * numbers. The drawing tests lay out the canvas, render a frame into a counting backend and look
 * at the textured calls and at how many textures were created or destroyed. The font tests measure
 * and rasterize glyphs directly and judge the pixels. Tests that need the real font skip
 * themselves when it cannot be loaded.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/render/CountingBackend.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Label;
using engine::TextAlign;
using engine::Vec2;
using engine::VerticalAlign;

namespace {

class LabelTest : public UiFixture {
protected:
    // Anchors and pivot are all at the centre with no offset, so the rectangle is centred on the
    // canvas and expected positions can be written as plus or minus half its size.
    Label* MakeLabel(const char* text, Vec2 size = {400, 100}) {
        engine::RectTransform* rect =
            Node("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        Label* label = rect->GetGameObject().AddComponent<Label>();
        label->SetText(text);
        label->SetFontSize(40);
        return label;
    }
};

TEST_F(LabelTest, TheTextBlockIsAlignedInTheRectangle) {
    struct Case {
        TextAlign align;
        VerticalAlign vertical;
        Vec2 topLeft;
    };
    // "ab" at size 40 is a 44 x 50 block in a 400 x 100 rectangle centred on the origin.
    const Case cases[] = {{TextAlign::Left, VerticalAlign::Top, {-200, 50}},
                          {TextAlign::Center, VerticalAlign::Middle, {-22, 25}},
                          {TextAlign::Right, VerticalAlign::Bottom, {200 - 44, -50 + 50}}};
    Label* label = MakeLabel("ab");
    // One label goes through all the cases, so the block must also move when the alignment of an
    // existing label changes. For Right and Bottom the left edge is 200 - 44 = 156 and the top is
    // -50 + 50 = 0.
    for (const Case& c : cases) {
        label->SetAlign(c.align);
        label->SetVerticalAlignment(c.vertical);
        EXPECT_EQ(label->BlockTopLeft(), c.topLeft);
    }
}

TEST_F(LabelTest, WrapsAtTheRectangleWidthUnlessToldNotTo) {
    // Eleven characters of 22 make 242 units, too wide for 200, so the text breaks into two lines.
    // The preferred size is still that of the unwrapped line.
    Label* label = MakeLabel("Hello world", {200, 100});
    EXPECT_EQ(label->Layout().Lines().size(), 2u);
    EXPECT_EQ(label->PreferredSize(), Vec2(242, 50));
    label->SetWrap(false);
    EXPECT_EQ(label->Layout().Lines().size(), 1u);
    label->SetWrap(true);
    // 242 fits into 300, so the text returns to one line. No text setter is called in between: the
    // layout has to notice the new width itself.
    label->Rect()->SetSizeDelta({300, 100});
    EXPECT_EQ(label->Layout().Lines().size(), 1u);
}

TEST_F(LabelTest, CanvasGroupsFadeTheirGraphics) {
    Label* label = MakeLabel("x");
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    label->SetAlpha(0.5f);
    // The drawn alpha is the label's own times the group's: 0.5 * 0.5 = 0.25 here, then 1.0 * 0.5
    // = 0.5 once the label has faded in. The ten frames must outlast the 0.1 second tween, since
    // the checks expect its end value.
    engine::Tweens::DoFade(group, 0.5f, 0.1);
    RunFrames(10);
    EXPECT_FLOAT_EQ(label->DrawColor().a, 0.25f);
    engine::Tweens::DoFade(label, 1.0f, 0.1);
    RunFrames(10);
    EXPECT_FLOAT_EQ(label->DrawColor().a, 0.5f);
}

// Drawing needs the real font; these skip where it is not installed.
class LabelDrawingTest : public LabelTest {
protected:
    // The skip sits in SetUp because googletest does not run the test body after a skip there.
    void SetUp() override {
        if (!engine::FontLibrary::Shared().EnsureLoaded()) {
            GTEST_SKIP() << engine::FontLibrary::Shared().LoadError();
        }
    }

    // Layout comes first so that the frame draws current rectangles. Each call makes a new
    // RenderSystem, while the backend lasts for the whole test, so its texture counters add up
    // across draws.
    void Draw() {
        engine::Canvas::UpdateAll();
        engine::RenderSystem(backend).RenderFrame();
    }
    std::vector<RecordingBackend::Call> TexturedCalls() const { return backend.TexturedCalls(); }

    CountingBackend backend{540, 960};
};

TEST_F(LabelDrawingTest, DrawsOneTexturedQuadMadeOnceForUnchangedText) {
    Label* label = MakeLabel("金币 120");
    Draw();
    Draw();
    // One call after two draws: TexturedCalls is expected to hold the latest frame, not the sum.
    // Its six indices are the two triangles of a quad.
    ASSERT_EQ(TexturedCalls().size(), 1u);
    EXPECT_EQ(TexturedCalls()[0].indices.size(), 6u);
    EXPECT_EQ(backend.created, 1);

    // A fade changes the quad's alpha, not the texture.
    label->SetAlpha(0.5f);
    Draw();
    EXPECT_EQ(backend.created, 1);
    EXPECT_NEAR(TexturedCalls()[0].vertices[0].color.a, 0.5f, 1e-6);

    // Changed text needs a second texture, and the one it replaces must be released, which leaves
    // a single live texture.
    label->SetText("金币 125");
    Draw();
    EXPECT_EQ(backend.created, 2);
    EXPECT_EQ(backend.destroyed, 1);
}

TEST_F(LabelDrawingTest, TheTextureIsAtTheScreensPixelScaleAndThePixelGrid) {
    MakeLabel("SPEARFIGHT");
    Draw();
    const auto calls = TexturedCalls();
    ASSERT_EQ(calls.size(), 1u);
    // At 540 x 960 a design unit is half a pixel: size 40 draws 20-pixel glyphs.
    EXPECT_GE(backend.lastSize.second, 20);
    EXPECT_LE(backend.lastSize.second, 40);
    // A coordinate that equals its own rounding is a whole number, so each corner of the quad has
    // to sit on the grid.
    for (const engine::Vertex& v : calls[0].vertices) {
        EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
    }
}

TEST_F(LabelDrawingTest, NothingIsDrawnForEmptyOrInvisibleText) {
    Label* label = MakeLabel("");
    Draw();
    EXPECT_TRUE(TexturedCalls().empty());
    label->SetText("x");
    label->SetAlpha(0);
    Draw();
    EXPECT_TRUE(TexturedCalls().empty());
    // The counter covers both draws, so text with zero alpha must not even have a texture made for
    // it.
    EXPECT_EQ(backend.created, 0);
}

TEST(FontLibraryTest, HasChineseGlyphsAndMeasuresWithoutARenderer) {
    engine::FontLibrary& font = engine::FontLibrary::Shared();
    if (!font.EnsureLoaded()) {
        GTEST_SKIP() << font.LoadError();
    }
    // The bounds are loose because they depend on the installed font: a wide character should fill
    // most of its 40 units, "i" less than half of that, and doubling the size should about double
    // the advance.
    const float wide = font.Advance("长", 40, false);
    const float narrow = font.Advance("i", 40, false);
    EXPECT_GT(wide, 30);
    EXPECT_LT(narrow, wide * 0.5f);
    EXPECT_GT(font.Advance("ab", 40, true), font.Advance("ab", 40, false));
    EXPECT_NEAR(font.Advance("长", 80, false), 2 * wide, 2.0f);

    // The glyph is drawn, not the font's empty box: most of its pixels are clear, some are solid.
    engine::TextLayoutSettings settings;
    settings.fontSize = 40;
    engine::TextLayout layout = engine::TextLayout::Build(engine::TextMarkup::Parse("长"), settings, font);
    std::optional<engine::TextImage> image = font.Rasterize(layout, 1.0f);
    ASSERT_TRUE(image);
    int solid = 0;
    const auto& bytes = image->image.Bytes();
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 reads the alpha
    // values alone.
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        solid += bytes[i] > 200 ? 1 : 0;
    }
    const int pixels = image->image.Width() * image->image.Height();
    // Between a twentieth and a half of the pixels must be solid, which rules out both a blank
    // image and a filled block.
    EXPECT_GT(solid, pixels / 20);
    EXPECT_LT(solid, pixels / 2);
}

TEST(FontLibraryTest, TheSearchEndsAtTheSystemFont) {
    auto candidates = engine::FontLibrary::Candidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.back(), std::filesystem::path(engine::FontLibrary::SystemFontPath));
}

} // namespace

namespace {

TEST(FontLibraryTest, AnOutlineSurroundsItsGlyphsEvenly) {
    engine::FontLibrary& font = engine::FontLibrary::Shared();
    if (!font.EnsureLoaded()) {
        GTEST_SKIP() << font.LoadError();
    }
    engine::TextLayoutSettings settings;
    settings.fontSize = 80;
    engine::TextLayout layout = engine::TextLayout::Build(engine::TextMarkup::Parse("H"), settings, font);
    // The outline is black and 8 wide, so the red channel can tell it from the white fill.
    std::optional<engine::TextImage> image = font.Rasterize(layout, 1.0f, {{0, 0, 0, 1}, 8});
    ASSERT_TRUE(image);
    // The centre of the white fill and the centre of everything drawn (outline included) coincide.
    double fillX = 0, fillY = 0, fillCount = 0, allX = 0, allY = 0, allCount = 0;
    for (int y = 0; y < image->image.Height(); ++y) {
        for (int x = 0; x < image->image.Width(); ++x) {
            engine::Rgba8 p = image->image.At(x, y);
            // Sums the coordinates of the visible pixels, and separately those of the fill.
            // Divided by their counts they give the two centres, and an outline shifted to one
            // side would pull them apart.
            if (p.a > 128) {
                allX += x, allY += y, ++allCount;
            }
            if (p.a > 128 && p.r > 200) {
                fillX += x, fillY += y, ++fillCount;
            }
        }
    }
    // Guards the divisions below. A fill pixel is also counted in allCount, so that count cannot
    // be zero either.
    ASSERT_GT(fillCount, 0);
    EXPECT_NEAR(fillX / fillCount, allX / allCount, 1.0);
    EXPECT_NEAR(fillY / fillCount, allY / allCount, 1.0);
}

} // namespace
