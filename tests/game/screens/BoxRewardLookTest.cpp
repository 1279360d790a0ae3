#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenSizeGuard.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/GameControl.h"
#include "game/screens/BoxRewardControl.h"
#include "game/screens/BoxRewardIcon.h"
#include "game/services/SceneMgr.h"
#include "game/support/BoxFixture.h"
#include "game/support/ScreenshotPath.h"

namespace {

// The reward box drawn through the offscreen renderer at a phone's sizes, over a level as at the end of a
// boss level. The frames are written as PNG files to SPEARFIGHT_SCREENSHOT_DIR (the test's temporary
// folder when unset), to be looked at.
class BoxRewardLookTest : public BoxFixture {
protected:
    struct Size {
        int width;
        int height;
    };
    static constexpr Size PhoneSizes[] = {{540, 960}, {1080, 2400}};

    static BoxRewardControl& Box() { return *BoxRewardControl::Instance(); }

    // At each size: a level runs, show() presents the box, and the frame it leads to is checked by check().
    void ShootAtPhoneSizes(int level, const std::string& name, const std::function<void()>& show,
                           const std::function<void(const engine::PixelImage&, engine::Rgba8)>& check) {
        for (const Size size : PhoneSizes) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
            ScreenSizeGuard screen{size.width, size.height};
            engine::Display display;
            if (!display.Open(true, size.width, size.height, true)) {
                GTEST_SKIP() << "the offscreen renderer cannot start: " << display.LastError();
            }
            Launch(level, [&] { display.Attach(*_engine); });
            SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
            RunGameSeconds(1);
            show();
            std::optional<engine::PixelImage> image = display.Backend()->ReadPixels();
            ASSERT_TRUE(image.has_value());
            std::string error;
            EXPECT_TRUE(image->SavePng(ScreenshotPath(name, size.width, size.height), error)) << error;
            // The backdrop, in a bottom corner where nothing else is drawn.
            check(*image, image->At(2, image->Height() - 3));
            StopEngine();
        }
    }
    static engine::Rgba8 PixelAt(const engine::PixelImage& image, engine::Vec3 world) {
        const engine::Vec2 screen = ToScreen(world);
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

TEST_F(BoxRewardLookTest, TwelveLandedWeaponsAndTheButtonsStandOutFromTheBackdrop) {
    ShootAtPhoneSizes(
        5, "BoxReward12",
        [this] {
            Box().Show({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, false);
            ASSERT_TRUE(RunUntil([] { return Box().BtnObj->ActiveSelf(); }));
            RunGameSeconds(3.7);
        },
        [](const engine::PixelImage& image, engine::Rgba8 backdrop) {
            for (BoxRewardIcon* icon : Box().ShownIcons()) {
                EXPECT_NE(PixelAt(image, icon->GetTransform().Position()), backdrop)
                    << "weapon " << icon->Id();
            }
            EXPECT_NE(PixelAt(image, Box().OneBtnTrans->GetTransform().Position()), backdrop);
            EXPECT_NE(PixelAt(image, Box().DoubleBtnObj->GetTransform().Position()), backdrop);
        });
}

TEST_F(BoxRewardLookTest, TheFirstBossBoxsHintStandsOutFromTheBackdrop) {
    ShootAtPhoneSizes(
        2, "BoxRewardHint",
        [this] {
            GameControl::Instance()->StartGame(true, false);
            Box().Show({15}, true, false);
            ASSERT_TRUE(RunUntil([] { return Box().IsTipShown(); }));
            RunGameSeconds(0.5);
        },
        [](const engine::PixelImage& image, engine::Rgba8 backdrop) {
            EXPECT_NE(PixelAt(image, Box().TipSr1->GetTransform().Position()), backdrop);
            EXPECT_NE(PixelAt(image, Box().TipSr2->GetTransform().Position() + engine::Vec3{0, -20, 0}),
                      backdrop);
        });
}

} // namespace
