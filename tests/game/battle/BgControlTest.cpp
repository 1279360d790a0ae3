/*
 * Tests the battle background at two levels. The first fixture builds a bare scene with one cover
 * and checks its fades frame by frame. The second launches the game's own scene at a chosen level,
 * then checks which theme is shown, how its pieces shift on tall and wide screens, and which
 * sprites the backdrop cache holds. In both, the control is called directly and frames are run
 * wherever a result needs time to appear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/render/BackdropCache.h"
#include "engine/render/ScreenSizeGuard.h"
#include "engine/render/VectorSprite.h"
#include "game/battle/BgControl.h"
#include "game/battle/CloudMove.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/DataManager.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/ResArchiveManager.h"
#include "game/support/GameFixture.h"

namespace {

constexpr double FrameTime = 1.0 / 60;
// 30 frames of 1/60 second; halves and thirds of it, 15 and 10 frames, are whole numbers.
constexpr int FadeFrames = 30; // 0.5 s

// A scenery root with its cover, as the scene sets it up.
class BgCoverTest : public testing::Test {
protected:
    // Order matters: the cover is handed to the control before Init, which sets its starting
    // colour. No frame runs here, so a test sees the state Init left.
    BgCoverTest() {
        engine::ErrorReporter::SetStrict(true);
        engine::Scene& scene = _engine.GetScene();
        engine::GameObject* root = scene.CreateObject("Bg");
        _control = root->AddComponent<BgControl>();
        _cover = scene.CreateObject("Cover", root)->AddComponent<engine::SpriteRenderer>();
        // A two by two square filled with half-transparent black. The fill belongs to the sprite;
        // the tests follow the renderer's colour, which starts as transparent white.
        _cover->SetSprite(std::make_shared<engine::VectorSprite>(
            "Cover", std::vector{engine::VectorShape::Polygon("shade", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}},
                                                              engine::Color{0, 0, 0, 0.5f})}));
        _control->CoverSr = _cover;
        _control->Init();
    }
    // Undoes the constructor's static setting, which would otherwise carry over into later tests
    // in the same process.
    ~BgCoverTest() override { engine::ErrorReporter::SetStrict(false); }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _engine.Frame(FrameTime);
        }
    }

    engine::Engine _engine;
    // Both pointers refer to components living in the engine's scene; the fixture does not delete
    // them.
    BgControl* _control = nullptr;
    engine::SpriteRenderer* _cover = nullptr;
};

TEST_F(BgCoverTest, StartsAsTransparentWhite) {
    EXPECT_EQ(BgControl::Instance(), _control);
    EXPECT_EQ(_cover->GetColor(), (engine::Color{1, 1, 1, 0}));
}

TEST_F(BgCoverTest, FadesInOverHalfASecondAndOutAgain) {
    _control->ShowCover();
    // Halfway, at frame 15, alpha need only lie strictly between 0 and 1, so the test does not
    // depend on the fade's curve. The end value is checked at frame 30.
    RunFrames(FadeFrames / 2);
    EXPECT_GT(_cover->Alpha(), 0.0f);
    EXPECT_LT(_cover->Alpha(), 1.0f);
    RunFrames(FadeFrames / 2);
    EXPECT_FLOAT_EQ(_cover->Alpha(), 1.0f);

    _control->HideCover();
    RunFrames(FadeFrames / 2);
    EXPECT_GT(_cover->Alpha(), 0.0f);
    EXPECT_LT(_cover->Alpha(), 1.0f);
    RunFrames(FadeFrames / 2);
    EXPECT_FLOAT_EQ(_cover->Alpha(), 0.0f);
}

// Showing starts again from transparent white, whatever the cover was left at.
TEST_F(BgCoverTest, ShowingStartsFromTransparentWhite) {
    _cover->SetColor({0.2f, 0.3f, 0.4f, 0.8f});
    _control->ShowCover();
    RunFrames(1);
    // A fade that carried on from 0.8 would fail here; one restarted from 0 has covered only a
    // small part of its way after a single frame.
    EXPECT_LT(_cover->Alpha(), 0.8f);
    // With the frame above this makes 31, one more than the fade needs. The colour check then
    // covers red, green and blue as well, which began at 0.2, 0.3 and 0.4.
    RunFrames(FadeFrames);
    EXPECT_EQ(_cover->GetColor(), (engine::Color{1, 1, 1, 1}));
}

// A boss that dies while the cover is still coming in leaves it transparent, not fighting two fades.
TEST_F(BgCoverTest, HidingDuringTheFadeInEndsTransparent) {
    _control->ShowCover();
    RunFrames(FadeFrames / 3);
    _control->HideCover();
    // 60 frames are twice the fade's length, enough for either fade to finish, so the alpha read
    // is the settled one.
    RunFrames(FadeFrames * 2);
    EXPECT_FLOAT_EQ(_cover->Alpha(), 0.0f);
}

TEST_F(BgCoverTest, SwitchTogglesTheWholeScenery) {
    engine::GameObject& root = _control->GetGameObject();
    _control->SwitchBgVisible();
    EXPECT_FALSE(root.ActiveSelf());
    // The root's inactive state reaches the cover through the hierarchy. The second switch brings
    // both back.
    EXPECT_FALSE(_cover->IsActiveAndEnabled());
    _control->SwitchBgVisible();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_TRUE(_cover->IsActiveAndEnabled());
}

// The game's own scene and packages: the scenery as a player meets it.
class BgSceneryTest : public GameFixture {
protected:
    // Starts the game at the given level and returns its background control. The level is stored
    // before the engine starts, so start-up already finds it. A test that needs another screen
    // size must set it before calling this.
    BgControl& Launch(int level) {
        engine::Prefs::SetInt("Level", level);
        engine::Engine& engine = StartEngine();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2); // the packages are in and start-up has finished
        EXPECT_NE(BgControl::Instance(), nullptr);
        return *BgControl::Instance();
    }

    // Lists the shown themes by name, in theme order; themes are numbered from 1. It reads each
    // object's own active flag, so the answer does not depend on whether its parents are active.
    static std::vector<std::string> ActiveThemes(const BgControl& control) {
        std::vector<std::string> shown;
        for (int theme = 1; theme <= BgControl::ThemeCount; ++theme) {
            if (engine::GameObject* bg = control.ThemeBg(theme); bg != nullptr && bg->ActiveSelf()) {
                shown.push_back(bg->Name());
            }
        }
        return shown;
    }
    // Where the template puts a piece, before any fitting.
    static engine::Vec3 TemplatePosition(const std::string& templateName, const std::string& path) {
        // Reads the template rather than the live object, whose position may already have been
        // shifted to fit the screen.
        const engine::Template* source = ResArchiveManager::Instance()->GetTemplate(templateName);
        for (const auto& node : source->Nodes()) {
            if (node.path == path) {
                return node.position;
            }
        }
        // Records the failure without stopping the test; the caller goes on with a zero position.
        ADD_FAILURE() << templateName << " has no node " << path;
        return {};
    }
};

// Level 7 belongs to the second theme, yet no theme is shown: start-up leaves the menu background
// up until ConfirmBg is called.
TEST_F(BgSceneryTest, StartsOnTheMenuBackgroundWithEveryThemeMadeAndHidden) {
    BgControl& control = Launch(7);
    engine::GameObject* parent = control.BgParentObj.Get();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->ChildCount(), 3u);
    for (int theme = 1; theme <= BgControl::ThemeCount; ++theme) {
        engine::GameObject* bg = control.ThemeBg(theme);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->Name(), "Bg" + std::to_string(theme));
        EXPECT_EQ(bg->Parent(), parent);
        EXPECT_GT(bg->ChildCount(), 0u) << "drawn scenery, not an empty placeholder";
    }
    EXPECT_TRUE(ActiveThemes(control).empty());
    ASSERT_NE(control.BgMainObj.Get(), nullptr);
    EXPECT_TRUE(control.BgMainObj->ActiveInHierarchy());
    EXPECT_GT(control.BgMainObj->ChildCount(), 0u) << "the menu background has its art";
    ASSERT_NE(control.CoverSr.Get(), nullptr);
    EXPECT_NE(control.CoverSr->Sprite(), nullptr);
    EXPECT_FLOAT_EQ(control.CoverSr->Alpha(), 0.0f);
}

// Levels won one after another from level 1: the theme changes every five levels, in a cycle of fifteen.
TEST_F(BgSceneryTest, EachLevelStartShowsOnlyItsThemeAndTheMenuShowsNone) {
    // Character i stands for level i + 1. Level 12 is at index 11 and reads 3; level 16 is at
    // index 15 and reads 1, where the cycle begins again.
    const std::string themeOfLevel = "1111122222333331111122222333331"; // levels 1 to 31
    BgControl& control = Launch(1);
    for (std::size_t i = 0; i < themeOfLevel.size(); ++i) {
        int level = static_cast<int>(i) + 1;
        // Stops the test if the game's level and the loop's have drifted apart, since every later
        // comparison would then be against the wrong theme.
        ASSERT_EQ(DataManager::Instance().Level(), level);
        control.ConfirmBg();
        // Comparing the whole list catches a previous theme left showing as well as a wrong one.
        EXPECT_EQ(ActiveThemes(control), std::vector<std::string>{"Bg" + themeOfLevel.substr(i, 1)})
            << "level " << level;
        EXPECT_FALSE(control.BgMainObj->ActiveSelf()) << "level " << level;

        control.ShowMainBg();
        EXPECT_TRUE(ActiveThemes(control).empty()) << "after level " << level;
        EXPECT_TRUE(control.BgMainObj->ActiveSelf()) << "after level " << level;
        // Moves on one level for the next round, which the assertion at the top of the loop
        // confirms.
        DataManager::Instance().ChangeLevel();
    }
}

// On a tall phone the ground of a theme follows the bottom edge, from where its template puts it.
TEST_F(BgSceneryTest, ThemeGroundFollowsTheBottomEdgeOfATallScreen) {
    // Set before launch so that the scene is built for this screen, and kept in scope until the
    // test ends.
    ScreenSizeGuard screen(1080, 2340);
    BgControl& control = Launch(7);
    control.ConfirmBg();
    RunFrames(1);
    // Level 7 shows theme 2, so the ground is looked up there and compared with the template of
    // the same theme.
    engine::GameObject* ground = control.ThemeBg(2)->Find("Ground");
    ASSERT_NE(ground, nullptr);
    engine::Vec3 placed = TemplatePosition("Bg2", "Ground");
    // Half the height beyond 1920 at this width: (2340 - 1920) / 2 = 210. The ground must move
    // down by that amount.
    EXPECT_FLOAT_EQ(AdjustScreenControl::OffsetHeightHalf(), 210);
    EXPECT_NEAR(ground->GetTransform().Position().y, placed.y - 210, 1e-3f);
}

// On a tablet the two mountains behind the enemy side move right, the one at the edge twice as far.
TEST_F(BgSceneryTest, ThemeMountainsFollowTheRightEdgeOfAWideScreen) {
    // Scaled to a height of 1920, this screen is 1536 * 1920 / 2048 = 1440 wide, 360 more than
    // 1080. Half of that, 180, is the right mountain's shift; the left one gets 90.
    ScreenSizeGuard screen(1536, 2048);
    BgControl& control = Launch(1);
    control.ConfirmBg();
    RunFrames(1);
    engine::GameObject* bg = control.ThemeBg(1);
    engine::GameObject* left = bg->Find("LeftMountain");
    engine::GameObject* right = bg->Find("RightMountain");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(left->GetTransform().Position().x, TemplatePosition("Bg1", "LeftMountain").x + 90, 1e-3f);
    EXPECT_NEAR(right->GetTransform().Position().x, TemplatePosition("Bg1", "RightMountain").x + 180, 1e-3f);
}

// The backdrop keeps the still scenery of every background, menu and themes, and none of what drifts or
// fades: the clouds are drawn over it each frame, the cover too.
TEST_F(BgSceneryTest, TheBackdropHoldsTheStillSceneryAndNothingThatMoves) {
    BgControl& control = Launch(1);
    const engine::BackdropCache* cache = control.GetGameObject().GetComponent<engine::BackdropCache>();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(engine::BackdropCache::Active(), cache);
    // The menu background goes first, then each theme, so all of them face the same checks.
    std::vector<engine::GameObject*> backgrounds{control.BgMainObj.Get()};
    for (int theme = 1; theme <= BgControl::ThemeCount; ++theme) {
        backgrounds.push_back(control.ThemeBg(theme));
    }
    for (engine::GameObject* bg : backgrounds) {
        ASSERT_NE(bg, nullptr);
        int held = 0;
        // Passing true includes inactive objects. It is needed because the themes are still
        // hidden: this test never calls ConfirmBg.
        for (engine::SpriteRenderer* piece : bg->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            // A piece counts as drifting if it or a parent carries CloudMove, so sprites nested
            // under a moving cloud are covered too.
            const bool drifts = piece->GetGameObject().GetComponentInParent<CloudMove>(true) != nullptr;
            // Checks both directions: a still piece must be held, and a drifting one must not be.
            EXPECT_EQ(cache->Holds(*piece), !drifts) << bg->Name() << "/" << piece->Name();
            held += cache->Holds(*piece);
        }
        // Guards against an empty pass: a background with no still sprites would satisfy the loop
        // above without testing anything.
        EXPECT_GE(held, 5) << bg->Name() << ": sky, far range, hills, ground and a mountain";
    }
    ASSERT_NE(control.CoverSr.Get(), nullptr);
    EXPECT_FALSE(cache->Holds(*control.CoverSr));
}

} // namespace
