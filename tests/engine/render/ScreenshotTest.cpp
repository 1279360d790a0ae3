/*
 * Renders real frames without a desktop and compares single pixels with what the scene should
 * show. In the main fixture engine.Frame draws through the attached Display, and ReadPixels then
 * returns the finished image. Positions are worked out by hand: the origin is at pixel (270, 480),
 * a design unit is half a pixel, and world y runs up while pixel y runs down. Other tests cover
 * windowed displays, saving to PNG, and the errors reported when a display cannot be opened or has
 * no pixels to give.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Engine.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenSizeGuard.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The colours drawn in these tests mostly have channels of exactly 0 or 1, which map to exactly 0
// or 255, so pixels can be compared without a tolerance.
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 ScreenRed{255, 0, 0, 255};
constexpr Rgba8 Green{0, 255, 0, 255};

// `half` is half the side in design units: Square(100) is 200 units wide and covers 100 pixels in
// the 540 x 960 fixture.
std::shared_ptr<VectorSprite> Square(float half, Color color) {
    auto sprite = std::make_shared<VectorSprite>("Square");
    sprite->Add(
        VectorShape::Polygon("fill", {{-half, -half}, {half, -half}, {half, half}, {-half, half}}, color));
    return sprite;
}

// Draws a texture over a square of the overlay, to check texturing (text will use it).
class TexturedSquare : public Renderer {
public:
    TextureId texture = NoTexture;
    float half = 100;

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override {
        Affine2 m = LocalToScreen(view);
        builder.SetTexture(texture);
        // Corners start at the top left and go clockwise, with y up in local space. The top left
        // gets texture coordinate (0, 0), so the first row of texture data appears at the top. The
        // white tint leaves the texture's colours unchanged.
        builder.TexturedQuad(
            {m.Apply({-half, half}), m.Apply({half, half}), m.Apply({half, -half}), m.Apply({-half, -half})},
            {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 1, 1, 1});
    }
};

// Renders through a headless display with pixels: 540 x 960, half a pixel per design unit.
class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test goes on with a null
        // `camera` or a display that did not open.
        if (!display.Open(true, 540, 960, true)) {
            GTEST_SKIP() << "the offscreen renderer cannot start: " << display.LastError();
        }
        // Connects the display to the engine, so that engine.Frame also draws; the tests never
        // call Render themselves in this fixture.
        display.Attach(engine);
        camera = engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 1, 1});
    }

    SpriteRenderer* AddSprite(const char* name, std::shared_ptr<VectorSprite> sprite, Vec2 at) {
        GameObject* object = engine.GetScene().CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    PixelImage Frame() {
        engine.Frame(1.0 / 60);
        std::optional<PixelImage> pixels = display.Backend()->ReadPixels();
        // A missing image is recorded as a failure and an empty image is returned; the fatal
        // ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(pixels.has_value());
        return pixels.value_or(PixelImage{});
    }

    // Members are destroyed in reverse order: the display goes before the engine, and the guard
    // goes last. Opening a display changes the screen size, so the guard has to outlive it to put
    // the old size back.
    ScreenSizeGuard screen{540, 960};
    Engine engine;
    Display display;
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, ShapesLandWhereTheCameraPutsThem) {
    AddSprite("red", Square(100, {1, 0, 0, 1}), {0, 0});
    PixelImage image = Frame();
    EXPECT_EQ(image.Width(), 540);
    EXPECT_EQ(image.Height(), 960);
    EXPECT_EQ(Screen::Width(), 540);
    // 200 units across at 0.5 px per unit: pixels 220 to 320 around the centre (270, 480).
    EXPECT_EQ(image.At(270, 480), ScreenRed);
    // Samples sit 5 pixels inside or outside the edges at 220 and 320 across and 430 and 530 down,
    // clear of the softened border.
    EXPECT_EQ(image.At(225, 435), ScreenRed);
    EXPECT_EQ(image.At(315, 525), ScreenRed);
    EXPECT_EQ(image.At(215, 480), Blue);
    EXPECT_EQ(image.At(325, 480), Blue);
    EXPECT_EQ(image.At(0, 0), Blue);
}

TEST_F(ScreenshotTest, WorldYGoesUpTheScreen) {
    AddSprite("high", Square(20, {1, 0, 0, 1}), {0, 400});
    PixelImage image = Frame();
    // 400 units up is 200 pixels up, which means a smaller pixel y.
    EXPECT_EQ(image.At(270, 480 - 200), ScreenRed);
    EXPECT_EQ(image.At(270, 480 + 200), Blue);
}

TEST_F(ScreenshotTest, LaterLayersCoverEarlierOnes) {
    SpriteRenderer* green = AddSprite("green", Square(60, {0, 1, 0, 1}), {0, 0});
    // Green is created first, so creation order alone would put red on top; only the layer brings
    // green to the front.
    green->SetSortingLayer("Foreground");
    AddSprite("red", Square(100, {1, 0, 0, 1}), {0, 0});
    PixelImage image = Frame();
    EXPECT_EQ(image.At(270, 480), Green);
    // Green covers x from 240 to 300 and red from 220 to 320, so 225 shows red alone.
    EXPECT_EQ(image.At(225, 480), ScreenRed);
}

TEST_F(ScreenshotTest, AlphaBlendsOverWhatIsBelow) {
    SpriteRenderer* red = AddSprite("red", Square(100, {1, 0, 0, 1}), {0, 0});
    red->SetAlpha(0.5f);
    PixelImage image = Frame();
    Rgba8 mixed = image.At(270, 480);
    // Half red over opaque blue gives 0.5 * 255 = 127.5 in both channels; the tolerance leaves
    // room for rounding. The result itself must stay opaque.
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 127, 3);
    EXPECT_EQ(mixed.a, 255);
}

TEST_F(ScreenshotTest, ACameraShakeMovesTheWorldButNotTheOverlay) {
    AddSprite("world", Square(40, {1, 0, 0, 1}), {0, 0});
    SpriteRenderer* overlay = AddSprite("overlay", Square(40, {0, 1, 0, 1}), {0, 600});
    overlay->SetSpace(RenderSpace::Overlay);
    // Moving the camera 200 units right shifts the world 100 pixels left. The red square lands
    // around x = 170 and leaves the centre blue, while the overlay stays at x = 270, 300 pixels
    // above the centre.
    camera->GetTransform().SetPosition({200, 0});
    PixelImage image = Frame();
    EXPECT_EQ(image.At(270 - 100, 480), ScreenRed);
    EXPECT_EQ(image.At(270, 480), Blue);
    EXPECT_EQ(image.At(270, 480 - 300), Green);
}

TEST_F(ScreenshotTest, ClipRectMasksARenderer) {
    SpriteRenderer* red = AddSprite("red", Square(400, {1, 0, 0, 1}), {0, 0});
    // The clip reaches 100 units, or 50 pixels, from the centre, while the square reaches 200
    // pixels. A sample 60 pixels out is therefore blue only because of the clip.
    red->SetClipRect(Rect{{-100, -100}, {100, 100}});
    PixelImage image = Frame();
    EXPECT_EQ(image.At(270, 480), ScreenRed);
    EXPECT_EQ(image.At(270 + 60, 480), Blue);
    EXPECT_EQ(image.At(270, 480 - 60), Blue);
}

TEST_F(ScreenshotTest, TexturesAreDrawn) {
    // 2 x 2: red, green on top; blue, white below.
    const std::array<std::uint8_t, 16> pixels{255, 0, 0,   255, 0,   255, 0,   255,
                                              0,   0, 255, 255, 255, 255, 255, 255};
    auto* square = engine.GetScene().CreateObject("textured")->AddComponent<TexturedSquare>();
    square->SetSpace(RenderSpace::Overlay);
    square->texture = display.Backend()->CreateTexture(2, 2, pixels);
    // Stops here if no texture was made, since the pixel checks below would then say nothing about
    // texturing.
    ASSERT_NE(square->texture, NoTexture);
    PixelImage image = Frame();
    // The square reaches 50 pixels from its centre, so 45 pixels out is texture coordinate 0.05 or
    // 0.95. That lies beyond the texel centres at 0.25 and 0.75, where blending with the
    // neighbouring texel would not reach if edges are clamped.
    EXPECT_EQ(image.At(270 - 45, 480 - 45), ScreenRed);
    EXPECT_EQ(image.At(270 + 45, 480 - 45), Green);
    EXPECT_EQ(image.At(270 + 45, 480 + 45), (Rgba8{255, 255, 255, 255}));
    display.Backend()->DestroyTexture(square->texture);
}

TEST_F(ScreenshotTest, PixelsAreThoseOfTheLastFrame) {
    SpriteRenderer* red = AddSprite("red", Square(40, {1, 0, 0, 1}), {-300, 0});
    // The first frame puts red at x = 270 - 150 = 120 and the second at 420. Blue at 120 shows
    // that the image read back is not the earlier frame, nor a mix of both.
    engine.Frame(1.0 / 60);
    red->GetTransform().SetPosition({300, 0});
    PixelImage image = Frame();
    EXPECT_EQ(image.At(270 - 150, 480), Blue);
    EXPECT_EQ(image.At(270 + 150, 480), ScreenRed);
}

TEST_F(ScreenshotTest, ATextureDestroyedAfterItsFrameStillShowsInIt) {
    const std::array<std::uint8_t, 4> green{0, 255, 0, 255};
    auto* square = engine.GetScene().CreateObject("textured")->AddComponent<TexturedSquare>();
    square->SetSpace(RenderSpace::Overlay);
    square->texture = display.Backend()->CreateTexture(1, 1, green);
    engine.Frame(1.0 / 60);
    // The order matters: the texture goes after the frame was drawn but before its pixels are
    // read, and the image must still show it.
    display.Backend()->DestroyTexture(square->texture);
    std::optional<PixelImage> image = display.Backend()->ReadPixels();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(270, 480), Green);
}

TEST_F(ScreenshotTest, SavesTheLastFrameAsPng) {
    AddSprite("red", Square(100, {1, 0, 0, 1}), {0, 0});
    // Only the rendering matters here; SaveScreenshot takes its picture from the frame already
    // drawn.
    Frame();
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "spearfight_screenshot_test.png";
    ASSERT_TRUE(display.SaveScreenshot(path)) << display.LastError();
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A PNG begins with 8 signature bytes, then the first chunk's 4-byte length and 4-byte type,
    // which puts the width at byte 16 and the height at byte 20.
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    // The stream fails if fewer than 24 bytes could be read, so a truncated file stops the test
    // here.
    ASSERT_TRUE(file);
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), header.begin()));
    // The IHDR chunk follows: width and height, big-endian.
    auto word = [&](std::size_t at) {
        // The bytes are promoted to int before shifting. 540 is stored as 0, 0, 2, 28, and 2 * 256
        // + 28 = 540.
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(word(16), 540);
    EXPECT_EQ(word(20), 960);
    std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsAClearError) {
    Frame();
    // The parent folder does not exist, so the file cannot be created; the error must name the
    // full path.
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "no-such-folder" / "shot.png";
    EXPECT_FALSE(display.SaveScreenshot(path));
    EXPECT_NE(display.LastError().find(path.string()), std::string::npos) << display.LastError();
}

// A real window, on SDL's offscreen video driver so that no desktop is needed.
class WindowedDisplay : public testing::Test {
protected:
    // The variable has to be set before a test opens its window. Each test keeps its Display as a
    // local, which is destroyed before TearDown removes the variable.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

#if defined(__SANITIZE_ADDRESS__)
    // That driver loads the system's EGL and Mesa, which leave allocations behind when they are unloaded;
    // they are not ours to fix, so leak checking looks away while a window exists.
    __lsan::ScopedDisabler driverLeaks;
#endif
    ScreenSizeGuard screen{540, 960};
    Engine engine;
};

TEST_F(WindowedDisplay, KeepsTheLastPresentedFrameForTheScreenshot) {
    Display display;
    if (!display.Open(false, 360, 640, true)) {
        GTEST_SKIP() << "no window can be opened here: " << display.LastError();
    }
    EXPECT_FALSE(display.IsHeadless());
    // Opening the window replaces the 540 x 960 set by the guard with the window's own size.
    EXPECT_EQ(Screen::Width(), 360);
    EXPECT_EQ(Screen::Height(), 640);
    display.Attach(engine);
    engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>()->SetBackgroundColor({0, 0, 1, 1});
    auto* red = engine.GetScene().CreateObject("red")->AddComponent<SpriteRenderer>();
    red->SetSprite(Square(100, {1, 0, 0, 1}));
    engine.Frame(1.0 / 60);
    std::optional<PixelImage> image = display.Backend()->ReadPixels();
    ASSERT_TRUE(image);
    // (180, 320) is the centre of a 360 x 640 window, where the square sits; (5, 5) is far outside
    // it and shows the background.
    EXPECT_EQ(image->At(180, 320), ScreenRed);
    EXPECT_EQ(image->At(5, 5), Blue);
    EXPECT_FALSE(display.QuitRequested());
}

TEST_F(WindowedDisplay, WithoutPixelsThereIsNoScreenshot) {
    Display display;
    if (!display.Open(false, 360, 640, false)) {
        GTEST_SKIP() << "no window can be opened here: " << display.LastError();
    }
    // No engine is attached, so the frame is drawn and presented by hand. The last argument of
    // Open was false, so no pixels are kept and saving must fail.
    display.Render();
    display.Present();
    EXPECT_FALSE(display.SaveScreenshot(std::filesystem::path(testing::TempDir()) / "none.png"));
}

TEST(HeadlessWithoutPixels, HasASizeButNoScreenshot) {
    // Declared before the display so that it is destroyed after it and restores the size that Open
    // changes.
    ScreenSizeGuard screen(540, 960);
    Display display;
    ASSERT_TRUE(display.Open(true, 720, 1280, false));
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    display.Render();
    display.Present();
    EXPECT_FALSE(display.SaveScreenshot(std::filesystem::path(testing::TempDir()) / "none.png"));
    EXPECT_NE(display.LastError().find("wantPixels"), std::string::npos) << display.LastError();
}

TEST(DisplayOpen, RefusesASizeWithoutArea) {
    Display display;
    // One zero side is enough for a refusal, even with a valid height. The message gives both
    // sides, and the display stays closed.
    EXPECT_FALSE(display.Open(true, 0, 960, true));
    EXPECT_EQ(display.LastError(), "invalid window size 0x960");
    EXPECT_FALSE(display.IsOpen());
}

} // namespace
