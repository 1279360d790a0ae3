/*
 * Checks how a 1080 x 1920 design area is fitted to screens of other shapes, and how a camera
 * converts between world units and screen pixels on top of that fit. One table row type drives
 * both parameterised suites: the first tests the fit arithmetic alone, the second tests a camera
 * in a live scene with the same expected numbers. The plain tests at the end cover rotation and
 * the choice of the main camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/ScreenSizeGuard.h"

using namespace engine;

namespace {

// A screen size in pixels with the fit expected for it. For 1536 x 2048 the two scales are 1536 /
// 1080 = 1.42 and 2048 / 1920 = 1.07. The smaller one is used, so the height stays 1920, the width
// grows to 2048 / 1920 into 1536 = 1440, and half of the extra 360 gives the offset of 180.
struct FitCase {
    int width;
    int height;
    float trueWidth;
    float trueHeight;
    float offsetWidthHalf;
    float offsetHeightHalf;
};

class ScreenFitCases : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitCases, GrowsOneSideOfTheDesignArea) {
    const FitCase& c = GetParam();
    ScreenFit fit(c.width, c.height);
    EXPECT_FLOAT_EQ(fit.FittedSize().x, c.trueWidth);
    EXPECT_FLOAT_EQ(fit.FittedSize().y, c.trueHeight);
    EXPECT_FLOAT_EQ(fit.OffsetHalf().x, c.offsetWidthHalf);
    EXPECT_FLOAT_EQ(fit.OffsetHalf().y, c.offsetHeightHalf);
    // Square pixels: the same scale on both axes, so nothing is distorted.
    EXPECT_FLOAT_EQ(fit.PixelsPerUnit(), c.width / c.trueWidth);
    EXPECT_FLOAT_EQ(fit.PixelsPerUnit(), c.height / c.trueHeight);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitCases,
                         testing::Values(FitCase{540, 960, 1080, 1920, 0, 0},       // default window
                                         FitCase{1080, 1920, 1080, 1920, 0, 0},     // design size
                                         FitCase{1080, 2400, 1080, 2400, 0, 240},   // tall phone
                                         FitCase{1080, 2340, 1080, 2340, 0, 210},   // tall phone
                                         FitCase{1536, 2048, 1440, 1920, 180, 0})); // tablet

TEST(ScreenFit, ScreenWithoutAreaFallsBackToTheDesignSize) {
    // One zero side is enough to discard both: the width reads 1080 and the scale is 1, as if the
    // screen had the design size.
    ScreenFit fit(0, 960);
    EXPECT_EQ(fit.ScreenWidth(), 1080);
    EXPECT_FLOAT_EQ(fit.PixelsPerUnit(), 1.0f);
}

class CameraTest : public testing::TestWithParam<FitCase> {
protected:
    Camera* MakeCamera() { return engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>(); }

    // Declared before the engine, so it is constructed first and destroyed last. The camera is
    // never handed a size, yet its results must match this one.
    ScreenSizeGuard screen{GetParam().width, GetParam().height};
    Engine engine;
};

// Compares x and y only; the z of the converted point is ignored.
void ExpectNear(Vec3 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_P(CameraTest, ShowsTheFittedAreaAroundItsPosition) {
    const FitCase& c = GetParam();
    Camera* camera = MakeCamera();
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    // The orthographic size is half the visible height, so 1920 units give 960.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.trueHeight * 0.5f);
    ExpectNear(camera->WorldToScreenPoint({0, 0}), {w / 2, h / 2});
    // y is up in the world and down on the screen.
    ExpectNear(camera->WorldToScreenPoint({-c.trueWidth / 2, c.trueHeight / 2}), {0, 0});
    ExpectNear(camera->WorldToScreenPoint({c.trueWidth / 2, -c.trueHeight / 2}), {w, h});
    ExpectNear(camera->ScreenToWorldPoint({0, h}), {-c.trueWidth / 2, -c.trueHeight / 2});
}

TEST_P(CameraTest, TheDesignAreaAlwaysFitsOnScreen) {
    Camera* camera = MakeCamera();
    for (Vec2 corner : {Vec2{-540, 960}, Vec2{540, 960}, Vec2{-540, -960}, Vec2{540, -960}}) {
        Vec3 p = camera->WorldToScreenPoint(corner);
        // The tolerance matters because corners can land exactly on the edge. At 1536 x 2048 the
        // design area spans 192 to 1344 across but the full 0 to 2048 down.
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_LE(p.x, GetParam().width + 1e-3f);
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_LE(p.y, GetParam().height + 1e-3f);
    }
}

TEST_P(CameraTest, ConversionsRoundTripAndKeepZ) {
    Camera* camera = MakeCamera();
    camera->GetTransform().SetPosition({37, -12});
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{123.5f, -456.25f, 3}, Vec3{-700, 1200, -1}}) {
        Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-2f);
        EXPECT_NEAR(back.y, world.y, 1e-2f);
        EXPECT_EQ(back.z, world.z);
    }
}

TEST_P(CameraTest, MovingTheCameraMovesTheWorldTheOtherWay) {
    Camera* camera = MakeCamera();
    const float ppu = camera->PixelsPerUnit();
    camera->GetTransform().SetPosition({10, -6});
    ExpectNear(camera->WorldToScreenPoint({10, -6}), {GetParam().width / 2.0f, GetParam().height / 2.0f});
    // Seen from the camera, the origin lies 10 units left and 6 units up, and up means a smaller
    // screen y. At 540 x 960 the scale is 0.5, which gives (265, 477).
    ExpectNear(camera->WorldToScreenPoint({0, 0}),
               {GetParam().width / 2.0f - 10 * ppu, GetParam().height / 2.0f - 6 * ppu});
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraTest,
                         testing::Values(FitCase{540, 960, 1080, 1920, 0, 0},
                                         FitCase{1080, 2400, 1080, 2400, 0, 240},
                                         FitCase{1536, 2048, 1440, 1920, 180, 0}));

TEST(Camera, RotationTurnsTheView) {
    ScreenSizeGuard screen(540, 960);
    Engine engine;
    Camera* camera = engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    camera->GetTransform().SetEulerZ(90);
    // Turned a quarter to the left, the camera sees what is above the world origin on its right.
    ExpectNear(camera->WorldToScreenPoint({0, 100}), {270 + 50, 480});
}

TEST(Camera, MainIsTheFirstActiveCamera) {
    Engine engine;
    Scene& scene = engine.GetScene();
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* first = scene.CreateObject("First");
    Camera* a = first->AddComponent<Camera>();
    Camera* b = scene.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), a);
    first->SetActive(false);
    EXPECT_EQ(Camera::Main(), b);
    // This camera stays disabled to the end, so once the first object is destroyed no candidate is
    // left.
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetActive(true);
    scene.Destroy(first);
    // Runs a whole frame after Destroy before looking again, so the test does not demand that the
    // camera disappears at once.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
