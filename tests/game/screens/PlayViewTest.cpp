#include "game/screens/PlayView.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RadialFill.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
#include "game/boot/GameBootstrap.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"
#include "game/services/SceneMgr.h"
#include "game/support/PointerInputReset.h"
#include "game/weapons/WeaponManager.h"

namespace {

// The buttons a player presses, by their paths in the view's template: the failure panel's continue
// button, the pause button and the pause panel's resume.
constexpr const char* ContinuePath = "PlayView/SettlementView/Panel/ContinueBtn/Btn";
constexpr const char* PausePath = "PlayView/PauseBtn";
constexpr const char* ResumePath = "PlayView/PauseView/Panel/ResumeBtn";

// The real game on the battle scene, archers only, with the failure panel brought up by a lethal hit on the
// player (dealt by the test at a chosen moment, or by the archers' own arrows) and the panel's buttons
// pressed through the pointer, from scripts kept beside the tests.
class PlayViewTest : public WaveFixture {
protected:
    // The advertisement wrappers load their first video this long after start-up.
    static constexpr double VideoLoadSeconds = 3.5;
    // Long enough for the archers' hit rate to climb to a hit.
    static constexpr double ArcherKillSeconds = 120;

    void SetUp() override {
        WaveFixture::SetUp();
        ResetPointerInput();
    }
    void TearDown() override {
        StopEngine();
        ResetPointerInput();
        WaveFixture::TearDown();
    }

    // The level entered from the start screen, with the advertisement provider named. The test's pointer
    // reaches the input stage before the interface reads it, as the platform layer's does.
    GameControl& Enter(int level, const char* provider = "demo") {
        engine::Prefs::SetString(GameBootstrap::AdProviderKey, provider);
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("GuideAttack", 1);
        UseArchersOnly();
        engine::Engine& engine = StartEngine();
        WaveFeedback::Install(_feedback);
        engine.AddStageHandler(engine::FrameStage::Input, [this] { FeedPointer(); });
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
        return *GameControl::Instance();
    }
    static PlayView& View() { return *PlayView::Instance(); }

    // Kills ordinary enemies as they stand on the field until count are dead.
    void KillEnemies(int count) {
        while (Waves().CurDeadEnemy() < count) {
            if (Living() > 0) {
                Kill(LivingRoles()[0]);
            }
            RunFrames(1);
        }
    }
    static void DealLethalHitToPlayer() {
        RoleBase& player = *PlayerMgr::Instance().PlayerContrl()->CasterRole;
        ASSERT_TRUE(player.Hit(PlayerControl::PlayerHp, {.isPlayHitAction = true}));
        player.SetStatus(true);
        GameControl::Instance()->Fail();
    }
    // The lethal hit, then the frames of the slow motion until the panel shows.
    void FailAndWaitForPanel() {
        DealLethalHitToPlayer();
        for (int frame = 0; frame < 300 && !View().IsFailPanelShown(); ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(View().IsFailPanelShown());
    }

    // The archers shoot until one of their arrows kills the player, who is left one hit point; then the
    // frames until the panel shows.
    void LoseToAnArcherAndWaitForPanel() {
        PlayerMgr::Instance().PlayerContrl()->CasterRole->SetHp(1);
        const double start = _engine->Clock().Time();
        while (GameControl::Instance()->IsStart() && _engine->Clock().Time() - start < ArcherKillSeconds) {
            RunFrames(1);
        }
        ASSERT_FALSE(GameControl::Instance()->IsStart()) << "no arrow killed the player";
        EXPECT_EQ(GameControl::Instance()->FailCause(), "killed by Archer's arrow");
        for (int frame = 0; frame < 300 && !View().IsFailPanelShown(); ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(View().IsFailPanelShown());
    }

    // Level 13 entered, its rewarded video given time to load, kills enemies killed, then the lethal hit and
    // the frames until the failure panel shows.
    GameControl& FailAfterKills(int kills, const char* provider = "demo") {
        GameControl& control = Enter(13, provider);
        RunGameSeconds(VideoLoadSeconds);
        KillEnemies(kills);
        FailAndWaitForPanel();
        return control;
    }

    // Replays a script of the failure panel's taps, its frames counted from now.
    void Replay(const std::string& name) {
        _script = std::make_unique<engine::ScriptedInput>();
        std::string error;
        ASSERT_TRUE(
            _script->LoadFile(std::string(SPEARFIGHT_TEST_FIXTURE_DIR) + "/FailurePanel/" + name, error))
            << error;
        _scriptStart = _engine->Clock().FrameCount();
    }
    // A press and a release on the centre of an element, over two frames.
    void Tap(const char* path) {
        const std::optional<engine::Vec2> at = engine::ScriptedInput::LocateElement(path);
        ASSERT_TRUE(at) << path << " is not on screen";
        const engine::Vec2 screen = engine::ScreenFit::Current().DesignToScreenPoint(*at);
        _pointer = [screen] { engine::Input::PointerDown(screen); };
        RunFrames(1);
        _pointer = [screen] { engine::Input::PointerUp(screen); };
        RunFrames(1);
    }
    // The topmost graphic at the centre of an element.
    static std::string TopGraphicAt(const char* path) {
        const std::optional<engine::Vec2> at = engine::ScriptedInput::LocateElement(path);
        if (!at) {
            return "";
        }
        const auto hits =
            engine::EventSystem::RaycastAll(engine::ScreenFit::Current().DesignToScreenPoint(*at));
        return hits.empty() ? "" : hits.front()->GetGameObject().Path();
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    static std::string Text(const engine::Ref<engine::Label>& label) { return label->Text(); }
    static PlayerControl* Player() { return PlayerMgr::Instance().PlayerContrl(); }
    void FeedPointer() {
        if (_pointer) {
            std::exchange(_pointer, nullptr)();
        }
        if (_script) {
            _script->Apply(_engine->Clock().FrameCount() - _scriptStart);
        }
    }
    static int CountWeaponLessons() {
        int count = 0;
        for (const std::string& line : Events("stats")) {
            count += line.find("\"tutorial_attempt\"") != std::string::npos &&
                     line.find("HowToChangeWeapon") != std::string::npos;
        }
        return count;
    }

    std::function<void()> _pointer;
    std::unique_ptr<engine::ScriptedInput> _script;
    std::uint64_t _scriptStart = 0;
};

TEST_F(PlayViewTest, FailingAtThreeOfSevenOrdinaryEnemiesCountsTheReadoutToThirtySevenOverTwoSeconds) {
    FailAfterKills(3);
    ASSERT_EQ(Waves().TotalEnemy(), 7);
    EXPECT_EQ(Text(View().ProgressTxt), "完成度：0%");
    EXPECT_FLOAT_EQ(View().ProgressTrans->GetTransform().LocalScale().x, 0);
    RunGameSeconds(0.35);
    EXPECT_FLOAT_EQ(View().ProgressTrans->GetTransform().LocalScale().x, 1) << "the readout pops in in 0.3 s";
    RunGameSeconds(0.65);
    const std::string halfway = Text(View().ProgressTxt);
    EXPECT_NE(halfway, "完成度：0%");
    EXPECT_NE(halfway, "完成度：37%") << "still counting after 1 s";
    RunGameSeconds(1.05);
    EXPECT_EQ(Text(View().ProgressTxt), "完成度：37%");
}

TEST_F(PlayViewTest, TheCountdownBringsTheFirstRestartAtTwoSecondsAndTheSecondAtNine) {
    FailAfterKills(0);
    PlayView& view = View();
    EXPECT_TRUE(Shown(view.ContinueBtnObj));
    EXPECT_FALSE(Shown(view.RestartBtnObj));
    EXPECT_FALSE(Shown(view.RestartBtnObj2));
    EXPECT_EQ(Text(view.ContinueCountDownTxt), "9");
    EXPECT_EQ(Text(view.RestartTipTxt), "点击重来");

    RunGameSeconds(1.9);
    EXPECT_FALSE(Shown(view.RestartBtnObj));
    EXPECT_EQ(Text(view.ContinueCountDownTxt), "8") << "whole seconds left, rounded up";
    EXPECT_NEAR(view.ContinueCircleImg->FillAmount(), 7.1f / 9, 0.01f);
    RunGameSeconds(0.2);
    EXPECT_TRUE(Shown(view.RestartBtnObj));

    RunGameSeconds(6.8);
    EXPECT_TRUE(Shown(view.ContinueBtnObj));
    EXPECT_FALSE(Shown(view.RestartBtnObj2));
    EXPECT_EQ(Text(view.ContinueCountDownTxt), "1");
    RunGameSeconds(0.2);
    EXPECT_FALSE(Shown(view.ContinueBtnObj));
    EXPECT_TRUE(Shown(view.RestartBtnObj2));
    EXPECT_TRUE(Shown(view.RestartBtnObj));

    RunGameSeconds(1);
    EXPECT_NEAR(view.ContinueRestTime(), -1.1f, 0.02f) << "the offer keeps counting below zero";
}

TEST_F(PlayViewTest, WithoutALoadedVideoTheCoverBlocksTheContinueButton) {
    FailAfterKills(0, "none");
    RunFrames(1);
    EXPECT_TRUE(Shown(View().ContinueBtnMaskObj));
    EXPECT_EQ(TopGraphicAt(ContinuePath), "Canvas/Views/PlayView/SettlementView/Panel/ContinueBtn/Mask");
    Replay("Continue.input");
    RunGameSeconds(7);
    EXPECT_TRUE(View().IsFailPanelShown());
    EXPECT_TRUE(Shown(View().ContinueBtnObj)) << "the press landed on the cover";
    EXPECT_FALSE(GameControl::Instance()->IsStart());
    EXPECT_EQ(CountEvent("tally", "Show_RewardVideo"), 0);
}

TEST_F(PlayViewTest, AWatchedVideoRevivesWithACoverAndTheKillsKept) {
    GameControl& control = FailAfterKills(3);
    RunFrames(1);
    EXPECT_FALSE(Shown(View().ContinueBtnMaskObj)) << "the demo video is loaded";
    Replay("Continue.input");
    // The tap at 1 s, 5 s of video, and the result one frame after it closes.
    RunFrames(60 + 300 + 10);
    EXPECT_FALSE(View().IsFailPanelShown());
    EXPECT_TRUE(control.IsStart());
    EXPECT_EQ(Waves().CurDeadEnemy(), 3);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Player()->IsDead());
    EXPECT_TRUE(Player()->IsHasProtectiveCover());
    EXPECT_EQ(CountEvent("stats", "AdsShowRewardedContinueTotal"), 1);
    EXPECT_EQ(CountEvent("stats", "AdsShowRewardedContinue013"), 1);

    // A second result for the same offer changes nothing.
    View().ContinueCallBack(true);
    EXPECT_EQ(CountEvent("stats", "AdsShowRewardedContinueTotal"), 1);
}

// The same scripts after a real lethal arrow: the offer revives the player behind the cover, the restart
// plays the level again.
TEST_F(PlayViewTest, AfterARealLethalArrowTheScriptsContinueOrRestart) {
    for (const bool continues : {true, false}) {
        SCOPED_TRACE(continues ? "continue" : "restart");
        GameControl& control = Enter(13);
        RunGameSeconds(VideoLoadSeconds);
        LoseToAnArcherAndWaitForPanel();
        Replay(continues ? "Continue.input" : "Restart.input");
        RunFrames(continues ? 60 + 300 + 10 : 160);
        EXPECT_FALSE(View().IsFailPanelShown());
        EXPECT_TRUE(control.IsStart());
        ASSERT_NE(Player(), nullptr);
        EXPECT_FALSE(Player()->IsDead());
        EXPECT_EQ(Player()->IsHasProtectiveCover(), continues);
        EXPECT_EQ(DataManager::Instance().Level(), 13);
        StopEngine();
        ResetPointerInput();
    }
}

TEST_F(PlayViewTest, AVideoClosedEarlyLeavesThePanelWithItsRestartButtons) {
    GameControl& control = FailAfterKills(0);
    Replay("ContinueClosedEarly.input");
    RunFrames(60 + 150 + 10);
    EXPECT_TRUE(View().IsFailPanelShown());
    EXPECT_FALSE(Shown(View().ContinueBtnObj));
    EXPECT_FALSE(control.IsStart());
    RunGameSeconds(1.5);
    EXPECT_TRUE(Shown(View().RestartBtnObj));
    EXPECT_EQ(CountEvent("stats", "AdsShowRewardedContinueTotal"), 0);
}

TEST_F(PlayViewTest, RestartingPlaysTheLevelAgainFromItsStart) {
    GameControl& control = FailAfterKills(2);
    Replay("Restart.input");
    RunFrames(160);
    EXPECT_FALSE(View().IsFailPanelShown());
    EXPECT_TRUE(control.IsStart());
    EXPECT_EQ(DataManager::Instance().Level(), 13);
    EXPECT_EQ(Waves().CurDeadEnemy(), 0);
    EXPECT_FALSE(Player()->IsDead());
    EXPECT_FALSE(Player()->IsHasProtectiveCover());
}

TEST_F(PlayViewTest, TheSecondRestartButtonRestartsOnceTheOfferIsOver) {
    GameControl& control = FailAfterKills(0);
    Replay("RestartAfterOffer.input");
    RunFrames(600);
    EXPECT_FALSE(View().IsFailPanelShown());
    EXPECT_TRUE(control.IsStart());
}

// The super boss is in the field: the caption says the level is skipped, and the restart moves on.
TEST_F(PlayViewTest, RestartingAfterLosingToTheSuperBossMovesToTheNextLevel) {
    GameControl& control = Enter(80);
    KillUntilStreamEnds(80);
    KillAll();
    RunGameSeconds(2.1);
    ASSERT_TRUE(Waves().IsInSuperBoss());
    FailAndWaitForPanel();
    EXPECT_EQ(Text(View().RestartTipTxt), "点击跳过");
    Replay("Restart.input");
    RunFrames(160);
    EXPECT_EQ(DataManager::Instance().Level(), 81);
    EXPECT_TRUE(control.IsStart());
    EXPECT_FALSE(Waves().IsInSuperBoss());
}

TEST_F(PlayViewTest, ALateContinueResultIsIgnored) {
    GameControl& control = FailAfterKills(1);
    Replay("Restart.input");
    RunFrames(160);
    ASSERT_TRUE(control.IsStart());
    ASSERT_EQ(Waves().CurDeadEnemy(), 0);
    View().ContinueCallBack(true);
    EXPECT_FALSE(Player()->IsHasProtectiveCover());
    EXPECT_EQ(CountEvent("stats", "AdsShowRewardedContinueTotal"), 0);
}

struct GuideCase {
    int wonLevel;
    bool pointers;
};

class PlayViewGuideTest : public PlayViewTest, public testing::WithParamInterface<GuideCase> {};

// Winning level 2 (the level becomes 3) teaches changing the weapon; opening the equipment hides the lesson.
TEST_P(PlayViewGuideTest, TheWeaponPointersShowOnlyAfterWinningLevelTwo) {
    const GuideCase& c = GetParam();
    GameControl& control = Enter(c.wonLevel);
    control.Success();
    PlayView& view = View();
    EXPECT_TRUE(view.SuccessImg->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shown(view.SuccessBtnObj)) << "the buttons wait for the banner";
    EXPECT_FALSE(Shown(view.ChildObj1)) << "no pause button over a won level";
    RunGameSeconds(0.55);
    EXPECT_FLOAT_EQ(view.SuccessImg->GetGameObject().GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(Shown(view.SuccessBtnObj));
    EXPECT_EQ(Shown(view.GuideObj), c.pointers);
    EXPECT_EQ(Shown(view.GuideObj2), c.pointers);
    EXPECT_EQ(CountWeaponLessons(), c.pointers ? 1 : 0);

    Tap("PlayView/Controls/SuccessBtn/EquipBtn");
    EXPECT_FALSE(Shown(view.GuideObj));
    EXPECT_FALSE(Shown(view.ChildObj2)) << "the overlay's controls give way to the equipment screen";
    view.EquipmentViewHideEnd();
    EXPECT_TRUE(Shown(view.ChildObj2));
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayViewGuideTest, testing::Values(GuideCase{2, true}, GuideCase{4, false}),
                         [](const auto& info) { return "Won" + std::to_string(info.param.wonLevel); });

TEST_F(PlayViewTest, TheNextLevelButtonStartsTheNextLevel) {
    GameControl& control = Enter(4);
    control.Success();
    RunGameSeconds(0.55);
    Tap("PlayView/Controls/SuccessBtn/NextBtn");
    EXPECT_TRUE(control.IsStart());
    EXPECT_EQ(DataManager::Instance().Level(), 5);
    EXPECT_FALSE(View().SuccessImg->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(View().ChildObj1));
}

TEST_F(PlayViewTest, ThePausePanelsRestartPlaysTheLevelAgainAtFullSpeed) {
    GameControl& control = Enter(13);
    KillEnemies(2);
    Tap(PausePath);
    Tap("PlayView/PauseView/Panel/RestartBtn");
    EXPECT_FALSE(View().IsPauseViewShown());
    EXPECT_FLOAT_EQ(_engine->Clock().TimeScale(), 1);
    EXPECT_TRUE(control.IsStart());
    EXPECT_EQ(Waves().CurDeadEnemy(), 0);
    EXPECT_EQ(DataManager::Instance().Level(), 13);
}

TEST_F(PlayViewTest, ThePausePanelsHomeButtonLeavesTheBattle) {
    GameControl& control = Enter(13);
    RunGameSeconds(1);
    Tap(PausePath);
    Tap("PlayView/PauseView/Panel/HomeBtn");
    EXPECT_FALSE(control.IsStart());
    EXPECT_FLOAT_EQ(_engine->Clock().TimeScale(), 1);
    EXPECT_FALSE(View().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(View().ChildObj1)) << "the pause button is ready for the next battle";
    RunGameSeconds(GameControl::ExitSwitchDelay + 0.1);
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::START);
    EXPECT_EQ(Living(), 0);
}

// What a paused battle shows after some frames: the enemies released and where a flying spear is.
struct BattleState {
    int released = 0;
    int living = 0;
    engine::Vec3 spear;
    double time = 0;
};

class PlayViewPauseTest : public PlayViewTest {
protected:
    static constexpr double SecondsBeforePause = 4;
    static constexpr int PausedFrames = 300;
    static constexpr double SecondsAfterPause = 3;

    // A level with a spear in the air; with isPaused the battle is paused for 5 s through the pause button
    // and resumed through the panel's button, otherwise it runs on for the same game time.
    BattleState Play(bool isPaused) {
        engine::Random::Shared().Seed(5);
        Enter(13);
        RunGameSeconds(SecondsBeforePause);
        engine::GameObject* spear = WeaponManager::Instance().CreateProjectileAt(
            "SpearEnemy", {-1400, 300, 0}, 60000, false, nullptr);
        EXPECT_NE(spear, nullptr);
        RunGameSeconds(0.2);
        if (isPaused) {
            Tap(PausePath);
            EXPECT_TRUE(View().IsPauseViewShown());
            EXPECT_FLOAT_EQ(_engine->Clock().TimeScale(), 0);
            const BattleState before = StateOf(spear);
            RunFrames(PausedFrames);
            const BattleState during = StateOf(spear);
            EXPECT_EQ(during.released, before.released) << "no enemy comes while paused";
            EXPECT_EQ(during.spear, before.spear) << "projectiles hold still while paused";
            EXPECT_EQ(during.time, before.time);
            Tap(ResumePath);
            EXPECT_FALSE(View().IsPauseViewShown());
            EXPECT_FLOAT_EQ(_engine->Clock().TimeScale(), 1);
        } else {
            // The two frames of the pause button's tap; the resume tap's frames pass at time scale 0.
            RunFrames(2);
        }
        RunGameSeconds(SecondsAfterPause);
        BattleState after = StateOf(spear);
        StopEngine();
        return after;
    }
    BattleState StateOf(engine::GameObject* spear) const {
        BattleState state;
        state.released = Waves().CurDeadEnemy() + Living();
        state.living = Living();
        state.spear = spear->GetTransform().Position();
        state.time = _engine->Clock().Time();
        return state;
    }
};

TEST_F(PlayViewPauseTest, PauseHoldsSpawningAndProjectilesAndResumeGoesOnExactly) {
    const BattleState paused = Play(true);
    const BattleState straight = Play(false);
    EXPECT_NEAR(paused.time, straight.time, 1e-9);
    EXPECT_EQ(paused.released, straight.released);
    EXPECT_EQ(paused.living, straight.living);
    EXPECT_NEAR(paused.spear.x, straight.spear.x, 1e-3);
    EXPECT_NEAR(paused.spear.y, straight.spear.y, 1e-3);
}

} // namespace
