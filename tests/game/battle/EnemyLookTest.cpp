#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenSizeGuard.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
#include "game/screens/StartView.h"
#include "game/support/ScreenshotPath.h"

namespace {

// The enemy kinds of each theme drawn through the offscreen renderer over that theme's scenery at a phone's
// sizes. The frames are written as PNG files to SPEARFIGHT_SCREENSHOT_DIR (the test's temporary folder when
// unset), to be looked at; the checks hold each fighter apart from what is drawn behind it and from the
// player, and look for the support under each raised floor piece.
class EnemyLookTest : public WaveFixture {
public:
    struct Size {
        int width;
        int height;
    };
    static constexpr Size PhoneSizes[] = {{540, 960}, {1080, 2400}};

protected:
    // The kinds that fight on the current level's theme, a few at a time so that each finds a free column:
    // those of the theme's table, and the gold runner, which crosses the gold levels of every theme.
    static std::vector<std::vector<EnemyType>> ThemeLineups() {
        std::vector<EnemyType> kinds{EnemyType::SwordmanGold};
        for (const EnemyGenerateRate& rate : EnemyFactory::Instance().GenerateRateList()) {
            kinds.push_back(static_cast<EnemyType>(rate.Type));
        }
        constexpr std::size_t LineupSize = 3;
        std::vector<std::vector<EnemyType>> lineups;
        for (std::size_t first = 0; first < kinds.size(); first += LineupSize) {
            const auto end =
                kinds.begin() + static_cast<std::ptrdiff_t>(std::min(first + LineupSize, kinds.size()));
            lineups.emplace_back(kinds.begin() + static_cast<std::ptrdiff_t>(first), end);
        }
        return lineups;
    }
    // A level of each theme that is neither a gold nor a boss level.
    static constexpr int ThemeLevels[] = {2, 7, 12};

    // A colour distance a player tells apart at a glance, on the weighted ("redmean") distance, which
    // follows the eye better than plain RGB: from 0 for the same colour to about 765 for black on white.
    static constexpr double MinContrast = 120;

    static double Contrast(engine::Rgba8 a, engine::Rgba8 b) {
        const double redMean = (a.r + b.r) / 2.0;
        const double dr = a.r - b.r;
        const double dg = a.g - b.g;
        const double db = a.b - b.b;
        return std::sqrt((2 + redMean / 256) * dr * dr + 4 * dg * dg + (2 + (255 - redMean) / 256) * db * db);
    }

    // A level of this theme started as a player starts it, its stream then stopped and its field empty, drawn
    // into display.
    void OpenField(int level, engine::Display& display) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("GuideAttack", 1);
        engine::Engine& engine = StartEngine();
        WaveFeedback::Install(_feedback);
        HoldFire();
        display.Attach(engine);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        // The start button takes taps once the packages are in and the screen has read its layout.
        for (int frame = 0; frame < 600 && !StartView::Instance()->IsMenuReady(); ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(StartView::Instance()->IsMenuReady());
        // As the start button does it; the play scene starts the level.
        StartView::Instance()->StartGame();
        RunGameSeconds(StartView::StartSwitchDelay + 1);
        GameControl::Instance()->StopAllRoutines();
        Waves().Reset();
        RunGameSeconds(0.5);
    }

    static std::string Hex(engine::Rgba8 c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
        return text;
    }

    static std::optional<engine::Rgba8> PixelAt(const engine::PixelImage& image, engine::Vec3 world) {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) {
            return std::nullopt;
        }
        return image.At(x, y);
    }
    // The trunk's tone as a player sees it: the mean colour of points along its axis, from the hip to the
    // neck (belts, plates and outlines included); none while part of it is off screen.
    static std::optional<engine::Rgba8> TrunkTone(const engine::PixelImage& image,
                                                  engine::GameObject& fighter) {
        static constexpr float AxisHeights[] = {40, 100, 160, 220, 280};
        const engine::Transform& body = fighter.FindChild("Body")->GetTransform();
        int r = 0;
        int g = 0;
        int b = 0;
        for (const float height : AxisHeights) {
            const std::optional<engine::Rgba8> pixel = PixelAt(image, body.TransformPoint({0, height, 0}));
            if (!pixel) {
                return std::nullopt;
            }
            r += pixel->r;
            g += pixel->g;
            b += pixel->b;
        }
        constexpr int count = static_cast<int>(std::size(AxisHeights));
        return engine::Rgba8{static_cast<std::uint8_t>(r / count), static_cast<std::uint8_t>(g / count),
                             static_cast<std::uint8_t>(b / count), 255};
    }
    // Halfway down from a fighter's floor piece to the ground the walkers walk on; none when the piece
    // lies on the ground.
    static std::optional<engine::Vec3> UnderFloor(RoleBase& role, engine::GameObject& floor) {
        const engine::Vec3 top = floor.GetTransform().Position();
        const float ground =
            role.GetTransform().Parent()->TransformPoint({0, Waves().SwordmanFinalPos.y, 0}).y;
        if (top.y <= ground) {
            return std::nullopt;
        }
        return engine::Vec3{top.x, (top.y + ground) / 2, top.z};
    }

    // The fighters' trunks against what lies behind them, and against the player's.
    static void ExpectFightersStandOut(const engine::PixelImage& scenery, const engine::PixelImage& shot) {
        engine::GameObject* player = PlayerMgr::Instance().Player();
        ASSERT_NE(player, nullptr);
        const std::optional<engine::Rgba8> playerTrunk = TrunkTone(shot, *player);
        ASSERT_TRUE(playerTrunk.has_value());
        for (RoleBase* role : LivingRoles()) {
            const std::optional<engine::Rgba8> drawn = TrunkTone(shot, role->GetGameObject());
            const std::optional<engine::Rgba8> behind = TrunkTone(scenery, role->GetGameObject());
            if (!drawn || !behind) {
                continue; // still off screen
            }
            const std::string& name = role->GetGameObject().Name();
            EXPECT_GE(Contrast(*drawn, *behind), MinContrast)
                << name << " (" << Hex(*drawn) << ") blends into the scenery (" << Hex(*behind) << ")";
            EXPECT_GE(Contrast(*drawn, *playerTrunk), MinContrast)
                << name << " (" << Hex(*drawn) << ") is dressed like the player (" << Hex(*playerTrunk)
                << ")";
        }
    }
    // Something is drawn between each raised floor piece and the ground.
    static void ExpectFloorsSupported(const engine::PixelImage& scenery, const engine::PixelImage& shot) {
        for (RoleBase* role : LivingRoles()) {
            engine::GameObject* floor = role->FloorObj.Get();
            if (floor == nullptr || !floor->ActiveInHierarchy()) {
                continue;
            }
            const std::optional<engine::Vec3> under = UnderFloor(*role, *floor);
            const std::optional<engine::Rgba8> drawn = under ? PixelAt(shot, *under) : std::nullopt;
            const std::optional<engine::Rgba8> behind = under ? PixelAt(scenery, *under) : std::nullopt;
            if (drawn && behind) {
                EXPECT_NE(*drawn, *behind) << role->GetGameObject().Name() << " stands on a floating slab";
            }
        }
    }
};

class EnemyLookSizeTest : public EnemyLookTest, public testing::WithParamInterface<EnemyLookTest::Size> {};

// Each lineup on each theme: the scenery alone first, then the fighters over it.
TEST_P(EnemyLookSizeTest, FightersStandOutAndTheirFloorPiecesReachTheGround) {
    const Size size = GetParam();
    for (const int level : ThemeLevels) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        ScreenSizeGuard screen{size.width, size.height};
        engine::Display display;
        if (!display.Open(true, size.width, size.height, true)) {
            GTEST_SKIP() << "the offscreen renderer cannot start: " << display.LastError();
        }
        OpenField(level, display);
        std::optional<engine::PixelImage> scenery = display.Backend()->ReadPixels();
        ASSERT_TRUE(scenery.has_value());
        const std::vector<std::vector<EnemyType>> lineups = ThemeLineups();
        ASSERT_GT(lineups.size(), 1U) << "the theme's table lists its kinds";
        for (std::size_t lineup = 0; lineup < lineups.size(); ++lineup) {
            SCOPED_TRACE(testing::Message() << "lineup " << lineup);
            Waves().Reset();
            for (const EnemyType kind : lineups[lineup]) {
                Waves().ReleaseEnemy(0, kind);
            }
            RunGameSeconds(1.5);
            std::optional<engine::PixelImage> shot = display.Backend()->ReadPixels();
            ASSERT_TRUE(shot.has_value());
            const std::string name = (testing::Message() << "L" << level << "_" << lineup).GetString();
            std::string error;
            EXPECT_TRUE(shot->SavePng(ScreenshotPath(name, size.width, size.height), error)) << error;
            ExpectFightersStandOut(*scenery, *shot);
            ExpectFloorsSupported(*scenery, *shot);
        }
        StopEngine();
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, EnemyLookSizeTest, testing::ValuesIn(EnemyLookTest::PhoneSizes),
                         [](const testing::TestParamInfo<EnemyLookTest::Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
