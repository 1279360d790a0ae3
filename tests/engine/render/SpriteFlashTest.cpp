/*
 * Checks that a flash blends a sprite's fill toward the flash colour, fades with game time, and
 * leaves the outline and the sprite's own colour alone. Each test starts a flash, advances the
 * engine in fixed steps of 1/60 s, then reads either the flash's current state or the colours of
 * freshly built geometry. No backend or camera is involved, because the renderer's BuildGeometry
 * is called directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"

using namespace engine;

namespace {

constexpr double FlashFrameTime = 1.0 / 60;
constexpr Color SquareBlue{0.1f, 0.2f, 0.8f, 1};
constexpr Color Black{0, 0, 0, 1};
constexpr Color White{1, 1, 1, 1};

// A blue square with a black outline, drawn by a sprite renderer.
class SpriteFlashTest : public testing::Test {
protected:
    void SetUp() override {
        auto sprite = std::make_shared<VectorSprite>("Square");
        sprite->Add(VectorShape::Polygon("fill", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, SquareBlue)
                        .WithOutline(Black, 4));
        renderer = engine.GetScene().CreateObject("Part")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(FlashFrameTime);
        }
    }
    // The colours drawn inside the fill and the outline (their fringes fade to transparent).
    struct Drawn {
        Color fill;
        Color outline;
    };
    // Keeps the last visible vertex colour of each kind. A kind that was not drawn stays at all
    // zeros, which fails a comparison with an opaque colour.
    Drawn Draw() const {
        GeometryBuilder builder;
        renderer->BuildGeometry(builder, RenderView{});
        Drawn drawn{{0, 0, 0, 0}, {0, 0, 0, 0}};
        for (const Vertex& v : builder.Vertices()) {
            // The outline is the darker of the two.
            if (v.color.a == 0) {
                continue;
            }
            (v.color.r + v.color.g + v.color.b < 0.05f ? drawn.outline : drawn.fill) = v.color;
        }
        return drawn;
    }

    Engine engine;
    SpriteRenderer* renderer = nullptr;
};

void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_F(SpriteFlashTest, TheFillLightsUpAndFadesBackToItsOwnColour) {
    RunFrames(1);
    ExpectColor(Draw().fill, SquareBlue);
    // Each channel moves 0.8 of its distance to white: red 0.1 + 0.8 * 0.9 = 0.82, green 0.2 + 0.8
    // * 0.8 = 0.84, blue 0.8 + 0.8 * 0.2 = 0.96.
    renderer->Flash({1, 1, 1, 0.8f}, 0.2f);
    // 0.8 of the way to white at once, half that half-way through, nothing once the time is up.
    ExpectColor(Draw().fill, {0.82f, 0.84f, 0.96f, 1});
    // Six frames are 0.1 s, half of the flash, so the strength is 0.4 and red is 0.1 + 0.4 * 0.9 =
    // 0.46. The wider tolerance allows for summed frame times.
    RunFrames(6);
    ExpectColor(Draw().fill, {0.46f, 0.52f, 0.88f, 1}, 1e-3f);
    // This makes 13 frames where 12 would fill 0.2 s; the extra one keeps rounding from leaving a
    // trace of the flash.
    RunFrames(7);
    ExpectColor(Draw().fill, SquareBlue);
    ExpectColor(renderer->GetColor(), White);
    EXPECT_EQ(renderer->CurrentFlash().a, 0);
}

TEST_F(SpriteFlashTest, OutlinesAndTheSpritesOwnColourAreLeftAlone) {
    renderer->SetColor({1, 1, 1, 0.5f});
    renderer->Flash(White, 1);
    RunFrames(1);
    Color fill = Draw().fill;
    EXPECT_GT(fill.r, 0.9f);
    // A faded sprite flashes faded; its colour is not touched.
    EXPECT_NEAR(fill.a, 0.5f, 1e-4f);
    ExpectColor(renderer->GetColor(), {1, 1, 1, 0.5f});
    // The sprite's alpha goes back to 1 first, since the outline is compared with an opaque black.
    renderer->SetColor(White);
    ExpectColor(Draw().outline, Black);
}

TEST_F(SpriteFlashTest, AFlashRunsOnGameTime) {
    renderer->Flash(White, 0.1f);
    engine.Clock().SetTimeScale(0);
    // 30 frames are 0.5 s of real time, five times the flash's length, yet none of it counts while
    // the time scale is 0.
    RunFrames(30);
    EXPECT_FLOAT_EQ(renderer->CurrentFlash().a, 1);
    engine.Clock().SetTimeScale(1);
    RunFrames(7);
    EXPECT_EQ(renderer->CurrentFlash().a, 0);
}

TEST_F(SpriteFlashTest, ANewFlashStartsOverTheOneShowing) {
    renderer->Flash(White, 0.1f);
    // After 5 of its 6 frames the white flash is nearly gone. Full alpha and no green show that
    // the red one replaces it rather than mixing with it.
    RunFrames(5);
    renderer->Flash({1, 0, 0, 1}, 0.1f);
    Color flash = renderer->CurrentFlash();
    EXPECT_FLOAT_EQ(flash.a, 1);
    EXPECT_EQ(flash.g, 0);
}

} // namespace
