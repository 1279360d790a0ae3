#include <cstdint>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BoxRewardPresenter.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/boot/AutoplayBot.h"
#include "game/boot/GameBootstrap.h"
#include "game/boot/GameWeaponFeedback.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"
#include "game/services/AdMedUnit.h"
#include "game/support/GameFixture.h"
#include "game/support/OwnedWeapons.h"

namespace {

using Outcome = AutoplayReport::Outcome;

// The real game on the shipped packages, played by the bot from a fresh store.
class AutoplayBotTest : public GameFixture {
protected:
    static constexpr double GameSecondsLimit = 400;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Random::Shared().Seed(20261223);
    }
    void TearDown() override {
        StopEngine();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        GameFixture::TearDown();
    }

    // Starts the game with the bot attached as --autoplay --levels N does; Play runs it until it is done.
    engine::Engine& Start(int levels, std::uint64_t botSeed = AutoplayBot::DefaultSeed) {
        engine::Engine& engine = StartEngine();
        _bot = AutoplayBot::Attach(engine, levels, _out, botSeed);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        return engine;
    }
    const AutoplayReport& RunToTheEnd() {
        while (!_engine->QuitRequested() && _engine->Clock().Time() < GameSecondsLimit) {
            RunFrames(1);
        }
        return _bot->Report();
    }
    const AutoplayReport& Play(int levels, std::uint64_t botSeed = AutoplayBot::DefaultSeed) {
        Start(levels, botSeed);
        return RunToTheEnd();
    }

    std::ostringstream _out;
    std::shared_ptr<AutoplayBot> _bot;
};

TEST_F(AutoplayBotTest, WinsLevelOneOnAFreshStoreAndTheProgressIsSaved) {
    const AutoplayReport& report = Play(1);
    ASSERT_EQ(report.Levels().size(), 1u) << _out.str();
    const AutoplayReport::Level& level = report.Levels()[0];
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.outcome, Outcome::Success);
    // Level 1 sends three enemies, and every kill is the bot's.
    EXPECT_EQ(level.kills, 3);
    EXPECT_GE(level.throws, level.kills);
    EXPECT_TRUE(_bot->IsFinished());

    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 2);
    EXPECT_EQ(engine::Prefs::GetInt("EnemyCountDefeat", 0), 3);
    EXPECT_EQ(engine::Prefs::GetInt("EnemyCountHeatshot", 0), level.headshots);
    EXPECT_GT(engine::Prefs::GetInt("Gold", 0), 0);
    EXPECT_EQ(_out.str(), AutoplayReport::Line(level) + "\n" + report.Summary() + "\n");
}

// A person's hand: the first levels of a fresh store are still won, but not with a headshot on every kill.
TEST_F(AutoplayBotTest, TheFirstLevelsAreWonWithoutAHeadshotOnEveryKill) {
    const AutoplayReport& report = Play(3);
    ASSERT_EQ(report.Levels().size(), 3u) << _out.str();
    EXPECT_EQ(report.Count(Outcome::Success), 3) << _out.str();
    int kills = 0;
    int headshots = 0;
    for (const AutoplayReport::Level& level : report.Levels()) {
        kills += level.kills;
        headshots += level.headshots;
    }
    EXPECT_LT(headshots, kills) << _out.str();
}

// The bot's hand and reactions come from its own seed: the same seed plays level 1 of a fresh store the same
// way again, another seed plays it otherwise.
TEST_F(AutoplayBotTest, ItsPlayRepeatsWithItsSeedAndChangesWithAnother) {
    auto playLevelOne = [this](std::uint64_t botSeed) {
        StopEngine();
        _store.Close();
        EXPECT_TRUE(_store.Open(":memory:"));
        engine::Random::Shared().Seed(20261223);
        _out.str("");
        const AutoplayReport& report = Play(1, botSeed);
        return report.Levels().empty() ? std::string() : AutoplayReport::Line(report.Levels()[0]);
    };
    const std::string first = playLevelOne(5);
    ASSERT_NE(first.find("level 1: success"), std::string::npos) << first;
    EXPECT_EQ(playLevelOne(5), first);
    EXPECT_NE(playLevelOne(6), first);
}

// A lost level is played again, as the retry button does, and counts as one of the levels asked for.
TEST_F(AutoplayBotTest, ALostLevelIsReportedAndPlayedAgain) {
    Start(2);
    while (GameControl::Instance() == nullptr || !GameControl::Instance()->IsStart()) {
        RunFrames(1);
    }
    RunFrames(10);
    GameControl::Instance()->Fail();
    const AutoplayReport& report = RunToTheEnd();
    ASSERT_EQ(report.Levels().size(), 2u) << _out.str();
    EXPECT_EQ(report.Levels()[0].level, 1);
    EXPECT_EQ(report.Levels()[0].outcome, Outcome::Fail);
    EXPECT_EQ(report.Levels()[1].level, 1);
    EXPECT_EQ(report.Levels()[1].outcome, Outcome::Success);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 2);
    EXPECT_EQ(report.Count(Outcome::Fail), 1);
}

// A lost attempt's line names what killed the player, as the weapon that struck reports it.
TEST_F(AutoplayBotTest, ALostAttemptNamesWhatKilledThePlayer) {
    Start(2);
    while (GameControl::Instance() == nullptr || !GameControl::Instance()->IsStart() ||
           EnemyManager::Instance().RoleList().empty()) {
        RunFrames(1);
    }
    RunFrames(10);
    RoleBase* killer = EnemyManager::Instance().RoleList().front().Get();
    ASSERT_NE(killer, nullptr);
    killer->EnemyType = EnemyType::Archer;
    GameWeaponFeedback().FailLevel(killer, "arrow");
    const AutoplayReport& report = RunToTheEnd();
    ASSERT_FALSE(report.Levels().empty());
    EXPECT_EQ(report.Levels()[0].outcome, Outcome::Fail);
    EXPECT_EQ(report.Levels()[0].reason, "killed by Archer's arrow");
    EXPECT_NE(_out.str().find("level 1: fail (killed by Archer's arrow), "), std::string::npos) << _out.str();
}

// Each fall of the player's hit points is a hit taken, counted with what it cost, and the bot goes on to win.
TEST_F(AutoplayBotTest, TheHitsThePlayerTakesAreCountedWithTheirCost) {
    Start(1);
    while (GameControl::Instance() == nullptr || !GameControl::Instance()->IsStart() ||
           PlayerMgr::Instance().PlayerContrl() == nullptr) {
        RunFrames(1);
    }
    RunFrames(10);
    RoleBase& player = *PlayerMgr::Instance().PlayerContrl()->CasterRole;
    player.Hit(50, {});
    RunFrames(1);
    player.Hit(30, {});
    RunFrames(1);
    player.RecoverHp(40);
    const AutoplayReport& report = RunToTheEnd();
    ASSERT_EQ(report.Levels().size(), 1u) << _out.str();
    EXPECT_EQ(report.Levels()[0].outcome, Outcome::Success) << _out.str();
    EXPECT_EQ(report.Levels()[0].hitsTaken, 2);
    EXPECT_EQ(report.Levels()[0].hpLost, 80);
    EXPECT_NE(_out.str().find(", hit 2 times (-80 hp), "), std::string::npos) << _out.str();
}

// On the failure panel the bot takes the continue offer once per level while an advertisement is ready:
// the level goes on with the player behind the revive's cover; the next loss of that level restarts it.
// Without advertisements it restarts at once.
TEST_F(AutoplayBotTest, ALossIsContinuedOncePerLevelWhenAnAdvertisementIsReady) {
    struct Case {
        const char* provider;
        bool continues;
    };
    for (const Case& c : {Case{"demo", true}, Case{"none", false}}) {
        SCOPED_TRACE(c.provider);
        engine::Prefs::SetString(GameBootstrap::AdProviderKey, c.provider);
        const int level = engine::Prefs::GetInt("Level", 1);
        Start(3);
        // The first advertisement loads a few seconds after start-up.
        while (_engine->Clock().Time() < AdMedUnit::FirstLoadDelay + 0.5) {
            RunFrames(1);
        }
        // Returns whether the attempt began behind the cover.
        auto loseNow = [this] {
            // The previous attempt has been reported and a new one has begun.
            const size_t reported = _bot->Report().Levels().size();
            while (GameControl::Instance() == nullptr || !GameControl::Instance()->IsStart() ||
                   _bot->Report().Levels().size() != reported) {
                RunFrames(1);
            }
            RunFrames(10);
            const PlayerControl* player = PlayerMgr::Instance().PlayerContrl();
            const bool covered = player != nullptr && player->IsHasProtectiveCover();
            GameControl::Instance()->Fail();
            return covered;
        };
        EXPECT_FALSE(loseNow());
        while (_bot->Report().Levels().empty()) {
            RunFrames(1);
        }
        EXPECT_EQ(loseNow(), c.continues)
            << "the second attempt starts behind the cover only when the first was continued";
        const AutoplayReport& report = RunToTheEnd();
        ASSERT_EQ(report.Levels().size(), 3u) << _out.str();
        EXPECT_EQ(report.Count(Outcome::Fail), 2);
        EXPECT_EQ(report.Levels()[2].level, level);
        EXPECT_EQ(report.Levels()[2].outcome, Outcome::Success) << _out.str();
        EXPECT_EQ(engine::Prefs::GetInt("Level", 0), level + 1);
        StopEngine();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        _out.str("");
    }
}

// The bot taps the dead boss's box open, waits until the reward box can be taken, and takes it: the level
// is won with the box's piece, which at level 2 is one of weapon 15.
TEST_F(AutoplayBotTest, ABossLevelEndsWithItsBoxOpenedAndTheRewardTaken) {
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("GuideAttack", 1);
    const AutoplayReport& report = Play(1);
    ASSERT_EQ(report.Levels().size(), 1u) << _out.str();
    const AutoplayReport::Level& level = report.Levels()[0];
    EXPECT_EQ(level.level, 2);
    EXPECT_EQ(level.outcome, Outcome::Success) << _out.str();
    // Three enemies and the boss.
    EXPECT_EQ(level.kills, 4);
    EXPECT_EQ(level.pieces, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 3);
    ASSERT_NE(EquipmentDataManager::Instance().GetWeaponData(15), nullptr);
    // Not owned on a fresh store (-1): the first piece makes it owned.
    EXPECT_EQ(EquipmentDataManager::Instance().GetWeaponData(15)->Count, 0);
    EXPECT_NE(_out.str().find("level 2: success, kills 4"), std::string::npos);
}

// A reward box that never comes leaves the level waiting, and the bot says so.
TEST_F(AutoplayBotTest, ABossLevelWhoseRewardBoxNeverShowsIsReportedAsWaitingForTheBossBox) {
    class SwallowedReward : public BoxRewardPresenter {
    public:
        void Show(const std::vector<int>& /*idList*/, bool /*isBoss*/, bool /*isBetter*/) override {}
    };
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("GuideAttack", 1);
    engine::Engine& engine = StartEngine();
    BoxRewardPresenter::Install(std::make_unique<SwallowedReward>());
    _bot = AutoplayBot::Attach(engine, 3, _out);
    GameBootstrap::BuildScene(engine, engine::AppOptions{});
    const AutoplayReport& report = RunToTheEnd();
    ASSERT_EQ(report.Levels().size(), 1u) << _out.str();
    const AutoplayReport::Level& level = report.Levels()[0];
    EXPECT_EQ(level.outcome, Outcome::Stuck);
    EXPECT_EQ(level.reason, "waiting for the boss box");
    EXPECT_EQ(level.kills, 4);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 2);
    EXPECT_NE(_out.str().find("level 2: stuck (waiting for the boss box)"), std::string::npos);
}

// The raised-arm weapons throw no higher than 38.8 degrees, below the line to the head of the archer on the
// rock at level 4: the bot hits that head low, or the trunk, clears the level and opens the boss's box. With
// seeds 3 and 13 the fire mage stands on the top column so near that only its legs are in reach of weapon 11.
TEST_F(AutoplayBotTest, WeaponsThatCannotReachAHeadsCentreStillClearLevelFour) {
    struct Case {
        int weaponId;
        std::uint64_t seed;
    };
    for (const Case c : {Case{3, 8}, Case{4, 8}, Case{5, 8}, Case{11, 8}, Case{11, 3}, Case{11, 13}}) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weaponId << ", seed " << c.seed);
        engine::Prefs::SetInt("Level", 4);
        engine::Prefs::SetString("WeaponData", EveryWeaponOwned());
        engine::Prefs::SetInt("EquipedWeaponId", c.weaponId);
        engine::Random::Shared().Seed(c.seed);
        _out.str("");
        const AutoplayReport& report = Play(1, c.seed);
        ASSERT_EQ(report.Levels().size(), 1u) << _out.str();
        const AutoplayReport::Level& level = report.Levels()[0];
        EXPECT_EQ(level.level, 4);
        EXPECT_EQ(level.outcome, Outcome::Success) << _out.str();
        // The level sends six, or more when the kind drawn last comes as a group.
        EXPECT_GE(level.kills, 6);
        EXPECT_EQ(level.pieces, 1);
        StopEngine();
    }
}

} // namespace
