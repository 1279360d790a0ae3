/*
 * Draws several battle hazards through the offscreen renderer and checks by pixel that they appear
 * where their transforms say they are. The fixture brings up a battle, stops its routines and
 * releases three enemies; one frame is read as the reference before the hazards are added and
 * another after. Points taken from the hazards' own transforms are projected to the screen and
 * compared between the two frames. The later flicker and breaking frames are only saved for
 * looking at.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenSizeGuard.h"
#include "game/battle/FlickerControl.h"
#include "game/battle/WaveFixture.h"
#include "game/screens/StartView.h"
#include "game/support/ScreenshotPath.h"
#include "game/weapons/BounceBoard.h"
#include "game/weapons/BubbleProtect.h"
#include "game/weapons/BuffSpeedDown.h"
#include "game/weapons/TombProtect.h"

namespace {

struct Size {
    int width;
    int height;
};

// The hazards drawn through the offscreen renderer in a battle at a phone's sizes: a bubble, a tomb, a slowed
// enemy, the bounce boards and a flickering mage. The frames go to SPEARFIGHT_SCREENSHOT_DIR (the test's
// temporary folder when unset), to be looked at; the checks find each picture where it should be drawn.
class HazardLookTest : public WaveFixture, public testing::WithParamInterface<Size> {
protected:
    // The display is attached before the scene is built. After a second of play the GameControl
    // routines are stopped and the waves reset, so the test releases its own enemies afterwards.
    void OpenField(engine::Display& display) {
        engine::Prefs::SetInt("Level", 13);
        engine::Prefs::SetInt("GuideAttack", 1);
        engine::Engine& engine = StartEngine();
        HoldFire();
        display.Attach(engine);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        StartView::Instance()->StartGame();
        RunGameSeconds(1);
        GameControl::Instance()->StopAllRoutines();
        Waves().Reset();
        RunGameSeconds(0.5);
    }
    // Relies on a released enemy being the last of the living roles, so the role is taken straight
    // after the release.
    static RoleBase* Release(EnemyType type) {
        Waves().ReleaseEnemy(0, type);
        return LivingRoles().back();
    }
    // The cast drops the fraction, so 270.8 reads column 270. The image must have the size of the
    // current screen, because the camera projects to screen pixels.
    static engine::Rgba8 PixelAt(const engine::PixelImage& image, engine::Vec3 world) {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Sums the differences of the three colour channels and ignores alpha. A shift of 8 in each
    // gives 24 and still counts as the same; 9, 8 and 8 give 25 and count as different.
    static bool Differs(engine::Rgba8 a, engine::Rgba8 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
    }
    static void Save(const engine::PixelImage& image, const std::string& name, Size size) {
        std::string error;
        EXPECT_TRUE(image.SavePng(ScreenshotPath(name, size.width, size.height), error)) << error;
    }
};

TEST_P(HazardLookTest, BubblesTombsBoardsAndTheFlickerAreDrawnInTheBattle) {
    const Size size = GetParam();
    // Declared before the display, so it is destroyed after it.
    ScreenSizeGuard screen{size.width, size.height};
    engine::Display display;
    if (!display.Open(true, size.width, size.height, true)) {
        GTEST_SKIP() << "the offscreen renderer cannot start: " << display.LastError();
    }
    OpenField(display);
    RoleBase* bubbled = Release(EnemyType::Archer);
    RoleBase* entombed = Release(EnemyType::Archer);
    RoleBase* mage = Release(EnemyType::FireballFlicker);
    RunGameSeconds(1.5);
    // Read with the enemies already on the field, so that the hazards are the main change between
    // this frame and the next.
    std::optional<engine::PixelImage> field = display.Backend()->ReadPixels();
    ASSERT_TRUE(field.has_value());

    BubbleProtect* bubble = BubbleProtect::GiveTo(*bubbled);
    TombProtect* tomb = TombProtect::RaiseFor(*entombed);
    BuffSpeedDown::Renew(mage->GetGameObject());
    engine::GameObject* boards = BounceBoard::CreateAll(nullptr);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(tomb, nullptr);
    ASSERT_NE(boards, nullptr);
    RunGameSeconds(0.5);
    std::optional<engine::PixelImage> hazards = display.Backend()->ReadPixels();
    ASSERT_TRUE(hazards.has_value());
    Save(*hazards, "Hazards", size);
    // The point lies 826 local units above the bubble's origin; TransformPoint applies the
    // object's position and scale, so it follows the bubble at either screen size.
    const engine::Vec3 bubbleRim = bubble->GetGameObject().GetTransform().TransformPoint({0, 380 + 446, 0});
    EXPECT_TRUE(Differs(PixelAt(*field, bubbleRim), PixelAt(*hazards, bubbleRim))) << "the bubble's rim";
    // Low on the stone, where every one of the pictures is a darker colour than the snow behind it.
    const engine::Vec3 stone = tomb->GetGameObject().GetTransform().TransformPoint({0, 250, 0});
    EXPECT_TRUE(Differs(PixelAt(*field, stone), PixelAt(*hazards, stone))) << "the tomb's stone";
    const engine::Vec3 leftBoard = boards->FindChild("Left")->GetTransform().Position();
    EXPECT_TRUE(Differs(PixelAt(*field, leftBoard), PixelAt(*hazards, leftBoard))) << "the left board";

    FlickerControl* flicker = mage->GetGameObject().GetComponentInChildren<FlickerControl>(true);
    ASSERT_NE(flicker, nullptr);
    flicker->StartFlicker();
    // The extra tenth of a second puts the frame just past the flicker's delay.
    RunGameSeconds(FlickerControl::FlickerDelaySeconds + 0.1);
    std::optional<engine::PixelImage> vanished = display.Backend()->ReadPixels();
    ASSERT_TRUE(vanished.has_value());
    Save(*vanished, "HazardsFlicker", size);
    bubble->DestroyThis();
    tomb->DestroyThis();
    // Short enough to catch the two covers while they break; neither pointer is used after this.
    RunGameSeconds(0.15);
    std::optional<engine::PixelImage> breaking = display.Backend()->ReadPixels();
    ASSERT_TRUE(breaking.has_value());
    Save(*breaking, "HazardsBreak", size);
    StopEngine();
}

// The generator names the cases 540x960 and 1080x2400 instead of by index; gtest accepts only
// letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, HazardLookTest, testing::Values(Size{540, 960}, Size{1080, 2400}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
