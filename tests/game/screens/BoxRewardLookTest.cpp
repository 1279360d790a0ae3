#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenSizeGuard.h"
#include "game/screens/BoxRewardControl.h"
#include "game/screens/BoxRewardIcon.h"
#include "game/services/SceneMgr.h"
#include "game/support/BoxFixture.h"

namespace {

// The reward box drawn through the offscreen renderer at a phone's sizes over a level, with twelve weapons
// landed and the buttons grown in. The frames are written as PNG files to SPEARFIGHT_SCREENSHOT_DIR (the
// test's temporary folder when unset), to be looked at.
class BoxRewardLookTest : public BoxFixture {
protected:
    static std::filesystem::path ShotPath(int width, int height) {
        const char* dir = std::getenv("SPEARFIGHT_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? dir : testing::TempDir();
        return folder / ("BoxReward12_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    }
    static engine::Rgba8 PixelAt(const engine::PixelImage& image, engine::Vec3 world) {
        const engine::Vec2 screen = ToScreen(world);
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

TEST_F(BoxRewardLookTest, TwelveLandedWeaponsAndTheButtonsStandOutFromTheBackdrop) {
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        ScreenSizeGuard screen{size.width, size.height};
        engine::Display display;
        if (!display.Open(true, size.width, size.height, true)) {
            GTEST_SKIP() << "the offscreen renderer cannot start: " << display.LastError();
        }
        Launch(5, [&] { display.Attach(*_engine); });
        // As at the end of a boss level: the battle screen, not the start screen, is under the box.
        SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
        RunGameSeconds(1);
        BoxRewardControl& box = *BoxRewardControl::Instance();
        box.Show({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, false);
        ASSERT_TRUE(RunUntil([&] { return box.BtnObj->ActiveSelf(); }));
        RunGameSeconds(3.7);
        std::optional<engine::PixelImage> image = display.Backend()->ReadPixels();
        ASSERT_TRUE(image.has_value());
        std::string error;
        EXPECT_TRUE(image->SavePng(ShotPath(size.width, size.height), error)) << error;

        // The backdrop, in a bottom corner where nothing else is drawn.
        const engine::Rgba8 backdrop = image->At(2, image->Height() - 3);
        for (BoxRewardIcon* icon : box.ShownIcons()) {
            EXPECT_NE(PixelAt(*image, icon->GetTransform().Position()), backdrop) << "weapon " << icon->Id();
        }
        EXPECT_NE(PixelAt(*image, box.OneBtnTrans->GetTransform().Position()), backdrop);
        EXPECT_NE(PixelAt(*image, box.DoubleBtnObj->GetTransform().Position()), backdrop);
        StopEngine();
    }
}

} // namespace
