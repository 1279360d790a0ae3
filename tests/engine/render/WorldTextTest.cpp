/*
 * Checks text placed in the world: its alignment, its setup from a template, and how it is drawn.
 * The first fixture needs only a label, while the drawing fixture also needs the font and a camera
 * and sends frames to a counting backend. That backend reports the textured quads of a frame and
 * how many textures were made and destroyed, which shows when a text's texture is reused and when
 * it is replaced.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/assets/TemplateTestTypes.h"
#include "tests/engine/render/CountingBackend.h"
#include "tests/engine/ui/UiFixture.h"

using engine::TextAlign;
using engine::Vec2;
using engine::WorldText;

namespace {

class WorldTextTest : public UiFixture {
protected:
    WorldText* MakeText(const char* text) {
        WorldText* label = Create("Text")->AddComponent<WorldText>();
        label->SetText(text);
        label->SetFontSize(40);
        return label;
    }
};

} // namespace

TEST_F(WorldTextTest, TheBlockIsAlignedOnTheOriginAndCentredVertically) {
    struct Case {
        TextAlign align;
        Vec2 topLeft;
    };
    // "ab" at size 40 is a 44 x 50 block.
    const Case cases[] = {
        {TextAlign::Left, {0, 25}}, {TextAlign::Center, {-22, 25}}, {TextAlign::Right, {-44, 25}}};
    WorldText* text = MakeText("ab");
    EXPECT_EQ(text->Size(), Vec2(44, 50));
    // World y is up, so the top is half the height above the origin, 50 / 2 = 25, for each
    // alignment. Only the left edge moves: 0, -44 / 2 = -22, or -44.
    for (const Case& c : cases) {
        text->SetAlign(c.align);
        EXPECT_EQ(text->BlockTopLeft(), c.topLeft);
    }
}

TEST_F(WorldTextTest, TemplatesSetEveryField) {
    engine::SpriteLinks links;
    engine::Template tpl = assettest::Compile({{"components",
                                                {{{"type", "WorldText"},
                                                  {"Text", "-30"},
                                                  {"Color", "#ff000080"},
                                                  {"FontSize", 64},
                                                  {"Bold", true},
                                                  {"Align", "Right"},
                                                  {"OutlineColor", "#00ff00ff"},
                                                  {"OutlineWidth", 3},
                                                  {"SortingLayer", "UI"},
                                                  {"OrderInLayer", 7}}}}},
                                              links);
    auto* text = tpl.Instantiate(GetScene())->GetComponent<WorldText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "-30");
    // The alpha byte 80 is hexadecimal, so it is 128 of 255, slightly more than a half.
    EXPECT_EQ(text->GetColor(), engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(text->FontSize(), 64);
    EXPECT_TRUE(text->Bold());
    EXPECT_EQ(text->Align(), TextAlign::Right);
    EXPECT_EQ(text->Outline().color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(text->Outline().width, 3);
    EXPECT_EQ(text->SortingLayer(), "UI");
    EXPECT_EQ(text->OrderInLayer(), 7);
    // A font size of 0 must be refused when the template is compiled; an empty string would mean
    // no error.
    EXPECT_NE(assettest::CompileError({{"components", {{{"type", "WorldText"}, {"FontSize", 0}}}}}), "");
}

namespace {

// Drawing needs the real font; these skip where it is not installed.
class WorldTextDrawingTest : public WorldTextTest {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so no drawing test starts without
        // the font.
        if (!engine::FontLibrary::Shared().EnsureLoaded()) {
            GTEST_SKIP() << engine::FontLibrary::Shared().LoadError();
        }
        Create("Main Camera")->AddComponent<engine::Camera>();
    }

    // Each call uses a new RenderSystem on the same backend, so a texture that survives from one
    // Draw to the next cannot depend on the render system staying alive.
    void Draw() { engine::RenderSystem(backend).RenderFrame(); }
    // The drawn quad's centre and width in screen pixels.
    std::pair<Vec2, float> DrawnQuad() {
        Draw();
        const auto calls = backend.TexturedCalls();
        EXPECT_EQ(calls.size(), 1u);
        // The count is checked again because EXPECT_EQ does not stop the function; indexing an
        // empty list would be undefined. The zeros returned instead then fail the caller's checks.
        if (calls.size() != 1 || calls[0].vertices.size() != 4) {
            return {};
        }
        const auto& v = calls[0].vertices;
        // Vertices 0 and 2 are opposite corners, so their midpoint is the centre; vertices 0 and 1
        // share a horizontal edge, which gives the width.
        return {(v[0].position + v[2].position) * 0.5f, v[1].position.x - v[0].position.x};
    }

    CountingBackend backend{540, 960};
};

} // namespace

// The colour is drawn into the texture, its alpha only onto the quad: a fade tween makes no texture,
// while a new text or a new colour does, and an invisible text draws nothing.
TEST_F(WorldTextDrawingTest, OnlyTextAndColourChangesMakeANewTexture) {
    WorldText* text = MakeText("+20");
    Draw();
    Draw();
    engine::Tweens::DoFade(text, 0.5f, 0.1);
    RunFrames(10);
    Draw();
    ASSERT_EQ(backend.TexturedCalls().size(), 1u);
    // The fade has reached its target and shows in the vertex alpha, while the texture count below
    // is still 1 after three draws.
    EXPECT_NEAR(backend.TexturedCalls()[0].vertices[0].color.a, 0.5f, 1e-6);
    EXPECT_EQ(backend.created, 1);

    for (int change = 0; change < 2; ++change) {
        // The new colour keeps alpha at 0.5 and changes only red, green and blue, so the new
        // texture is due to those channels.
        change == 0 ? text->SetText("+25") : text->SetColor({0, 1, 0, 0.5f});
        Draw();
        // Each change makes one texture and drops the one before: 2 made and 1 destroyed after the
        // text, 3 and 2 after the colour. One texture is left each time.
        EXPECT_EQ(backend.created, 2 + change);
        EXPECT_EQ(backend.destroyed, 1 + change);
    }

    text->SetAlpha(0);
    Draw();
    EXPECT_TRUE(backend.TexturedCalls().empty());
}

TEST_F(WorldTextDrawingTest, TheQuadFollowsTheObjectsPositionAndScaleThroughTheCamera) {
    WorldText* text = MakeText("123");
    const auto [centre, width] = DrawnQuad();
    // At 540 x 960 the world's origin is the screen's centre and a unit is half a pixel.
    EXPECT_NEAR(centre.x, 270, 2);
    EXPECT_NEAR(centre.y, 480, 2);

    // 200 units right is 100 pixels right, and 100 units up is 50 pixels up. The scale of 2
    // doubles the quad about its centre, so it changes the width but not where the centre lands.
    text->GetTransform().SetPosition({200, 100, 0});
    text->GetTransform().SetLocalScale({2, 2, 1});
    const auto [movedCentre, scaledWidth] = DrawnQuad();
    EXPECT_NEAR(movedCentre.x, 270 + 100, 3);
    EXPECT_NEAR(movedCentre.y, 480 - 50, 3);
    EXPECT_NEAR(scaledWidth, 2 * width, 0.01f);
}
