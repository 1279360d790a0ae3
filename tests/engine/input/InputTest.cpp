/*
 * Checks that pointer and back key calls show in Input's answers at once, and what the next engine
 * frame does with them: the down, up and back flags are cleared, while a held pointer and its
 * position carry on. The fixture resets Input before and after a test, because that state is
 * static and would pass from one test to the next. Later tests turn the screen position into
 * design and world units.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSizeGuard.h"

using namespace engine;

namespace {

class InputTest : public testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }

    void NextFrame() { engine.Frame(1.0 / 60); }

    ScreenSizeGuard screen{540, 960};
    Engine engine;
};

TEST_F(InputTest, PressHoldRelease) {
    NextFrame();
    Input::PointerDown({10, 20});
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerHeld());
    EXPECT_FALSE(Input::GetPointerUp());
    NextFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerHeld());
    Input::PointerMove({30, 40});
    NextFrame();
    Input::PointerUp({35, 45});
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointerHeld());
    EXPECT_EQ(Input::GetPointerScreenPosition(), (Vec2{35, 45}));
    NextFrame();
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBoth) {
    NextFrame();
    Input::PointerDown({1, 1});
    Input::PointerUp({1, 1});
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointerHeld());
}

TEST_F(InputTest, SecondPressAndStrayReleaseAreIgnored) {
    NextFrame();
    Input::PointerUp({5, 5});
    EXPECT_FALSE(Input::GetPointerUp());
    Input::PointerDown({1, 1});
    NextFrame();
    // A press while the pointer is held leaves even the position alone, so it stays at (1, 1).
    Input::PointerDown({9, 9});
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetPointerScreenPosition(), (Vec2{1, 1}));
}

TEST_F(InputTest, PositionInDesignAndWorldUnits) {
    Camera* camera = engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    // The pointer is 50 pixels right of the centre of the 540 x 960 screen and 100 above it, as
    // screen y grows downwards. At 2 design units a pixel that gives (100, 200).
    Input::PointerMove({270 + 50, 480 - 100});
    EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{100, 200}));
    EXPECT_EQ(Input::GetPointerWorldPosition(), (Vec3{100, 200}));
    // A moved (shaken) camera changes the world point under the pointer, not the design point.
    camera->GetTransform().SetPosition({-40, 10});
    EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{100, 200}));
    EXPECT_EQ(Input::GetPointerWorldPosition(), (Vec3{60, 210}));
}

TEST_F(InputTest, WithoutACameraTheWorldPositionIsTheDesignPosition) {
    ScreenSizeGuard tall(1080, 2400);
    Input::PointerMove({0, 0});
    // At 1080 x 2400 one pixel is one unit, so the top left corner lies 540 left of the centre and
    // 1200 above it.
    EXPECT_EQ(Input::GetPointerWorldPosition(), (Vec3{-540, 1200}));
}

TEST_F(InputTest, BackKeyCountsForItsFrameOnly) {
    NextFrame();
    Input::BackPressed();
    EXPECT_TRUE(Input::GetBackKeyDown());
    NextFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
}

} // namespace
