/*
 * Starts the real game and checks how PlayerMgr makes, places, rebuilds and dresses the player's
 * character. A test sets the prefs it needs, calls Launch and then reads the result from the
 * character's objects: the hair or hat sprite tells the skin, and the animator's controller tells
 * the model. Many calls replace the character, so the helpers take or fetch the current object
 * each time. The tests cover moving between the menu and the battle, saved skins, trial skins and
 * a separate display model. The choice of the next owned skin is tested on its own, without a
 * game.
 */
#include <string>
#include <vector>

#include "engine/render/ScreenSizeGuard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/tween/Tweens.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/DataManager.h"
#include "game/data/StarterGiftOnTrialManager.h"
#include "game/roles/HumanoidAnimations.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/RigAnimator.h"
#include "game/roles/RoleBase.h"
#include "game/services/AdjustScreenControl.h"
#include "game/support/GameFixture.h"

using engine::Prefs;

namespace {

// The real game started on the shipped packages; the player's character is made by GameControl's Init.
class PlayerMgrTest : public GameFixture {
protected:
    // Two frames run before anyone asks for the character. Prefs that are to influence its making
    // have to be set before this call.
    PlayerMgr& Launch() {
        engine::Engine& engine = StartEngine();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        return PlayerMgr::Instance();
    }

    // Fetched anew on every call. A reference kept across a change of skin or weapon may belong to
    // a character that has been replaced.
    static engine::GameObject& Player() {
        engine::GameObject* player = PlayerMgr::Instance().Player();
        EXPECT_NE(player, nullptr);
        return *player;
    }
    // Which skin the character wears: the sprite of its hair (a hat on the other model).
    static std::string Headwear(const engine::GameObject& player) {
        // Hair is tried first, then the hat of the other model. When neither is found the empty
        // name fails the comparison in the test, with no null to trip over.
        for (const char* path : {"Body/Head/Hair", "Body/Head/Hat"}) {
            if (engine::GameObject* worn = player.Find(path)) {
                return worn->GetComponent<engine::SpriteRenderer>()->Sprite()->Name();
            }
        }
        return "";
    }
    static std::string Model(const engine::GameObject& player) {
        return player.GetComponent<RigAnimator>()->ControllerName();
    }
    // One axis stands for the whole scale.
    static float Scale(const engine::GameObject& player) { return player.GetTransform().LocalScale().x; }
    // Compares x, y and the scale with small tolerances, as a tween may end with rounding; the
    // depth is not compared.
    static void ExpectAt(const engine::GameObject& player, engine::Vec3 spot, float scale) {
        const engine::Vec3 at = player.GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, spot.x, 1e-3);
        EXPECT_NEAR(at.y, spot.y, 1e-3);
        EXPECT_NEAR(Scale(player), scale, 1e-5);
    }
};

// The owned ids, the id in use and the id expected after it.
struct NextSkinCase {
    std::vector<int> owned;
    int current;
    int next;
};

class PlayerMgrNextSkinTest : public testing::TestWithParam<NextSkinCase> {};

} // namespace

TEST_P(PlayerMgrNextSkinTest, TakesTheOwnedSkinAfterTheCurrentOne) {
    const NextSkinCase& c = GetParam();
    EXPECT_EQ(PlayerMgr::NextOwnedSkin(c.owned, c.current), c.next);
}

// From 2 in {0, 2} the search wraps round to 0. Skin 1 is not in {0, 2}, so the first owned one is
// taken, again 0. A single skin is followed by itself, and an empty list gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerMgrNextSkinTest,
                         testing::Values(NextSkinCase{{0, 2}, 2, 0}, NextSkinCase{{0, 2}, 1, 0},
                                         NextSkinCase{{0, 2}, 0, 2}, NextSkinCase{{0, 1, 2}, 1, 2},
                                         NextSkinCase{{0}, 0, 0}, NextSkinCase{{}, 2, 0}));

TEST_F(PlayerMgrTest, TheCharacterStandsAtTheMenuSpotInTheChosenSkin) {
    // Stored before Launch, because the character is made during the start.
    Prefs::SetInt("PlayerSkinId", 2);
    PlayerMgr& players = Launch();
    engine::GameObject& player = Player();
    EXPECT_EQ(player.Name(), "Player");
    EXPECT_EQ(player.Parent(), GameControl::Instance()->PlayerParentTrans.Get());
    EXPECT_EQ(Headwear(player), "PlayerHair2");
    EXPECT_EQ(Model(player), std::string(HumanoidAnimations::Player));
    ExpectAt(player, players.LeaveGamePos(), PlayerMgr::MenuScale);
    EXPECT_FALSE(players.IsInGame());
    ASSERT_NE(players.PlayerContrl(), nullptr);
    EXPECT_EQ(players.PlayerContrl()->WeaponId(), DataManager::Instance().WeaponId()) << "equipped";
    // A stored skin goes through the same making as a trial one but must not be marked as one.
    EXPECT_FALSE(StarterGiftOnTrialManager::Instance().IsSkinOnTrial);
}

TEST_F(PlayerMgrTest, TheSpotsKeepTheirDistanceFromTheBottomLeftCorner) {
    // The size has to be in place before Launch, since the spots are fitted to the screen during
    // the start.
    ScreenSizeGuard wide(1200, 1600);
    PlayerMgr& players = Launch();
    const float dx = AdjustScreenControl::OffsetWidthHalf();
    const float dy = AdjustScreenControl::OffsetHeightHalf();
    // With an offset of zero the comparisons in x would hold even if nothing were shifted.
    ASSERT_GT(dx, 0) << "a screen wider than the design";
    EXPECT_EQ(players.LeaveGamePos(), PlayerMgr::DefaultLeaveGamePos - engine::Vec3(dx, dy, 0));
    EXPECT_EQ(players.InGamePos(), PlayerMgr::DefaultInGamePos - engine::Vec3(dx, dy, 0));
    // A second Init must start from the default spot again. Shifting the spot already fitted would
    // move it by twice the offset.
    players.Init(GameControl::Instance()->PlayerParentTrans.Get());
    EXPECT_EQ(players.InGamePos(), PlayerMgr::DefaultInGamePos - engine::Vec3(dx, dy, 0))
        << "fitted once, not twice";
}

TEST_F(PlayerMgrTest, WeaponFifteenSwapsToTheOtherModelOfTheSameSkinAndBack) {
    Prefs::SetInt("PlayerSkinId", 1);
    Launch();
    // Changing the weapon is enough to swap the model; the test never asks for a new character.
    // Since the object may be another one afterwards, each check below calls Player again.
    DataManager::Instance().ChangeWeapon(15);
    EXPECT_EQ(Model(Player()), std::string(HumanoidAnimations::PlayerOtherModel));
    EXPECT_EQ(Headwear(Player()), "PlayerHat");
    EXPECT_NE(Player().Find("Body/NeckRing"), nullptr) << "still skin 1";
    DataManager::Instance().ChangeWeapon(3);
    EXPECT_EQ(Model(Player()), std::string(HumanoidAnimations::Player));
    EXPECT_EQ(Headwear(Player()), "PlayerHair1");
}

TEST_F(PlayerMgrTest, EnteringBattleMovesTheCharacterOverHalfASecond) {
    PlayerMgr& players = Launch();
    players.EnterOrExitGame(true);
    EXPECT_TRUE(players.IsInGame());
    // Halfway through the move the scale has to lie strictly between the two ends, which rules out
    // a jump at either side. The menu's scale is the larger one.
    RunGameSeconds(0.25);
    EXPECT_LT(Scale(Player()), PlayerMgr::MenuScale);
    EXPECT_GT(Scale(Player()), PlayerMgr::GameScale);
    // 0.25 and 0.3 make 0.55 seconds, just past the half second of the move.
    RunGameSeconds(0.3);
    ExpectAt(Player(), players.InGamePos(), PlayerMgr::GameScale);

    players.EnterOrExitGame(false);
    RunGameSeconds(0.55);
    ExpectAt(Player(), players.LeaveGamePos(), PlayerMgr::MenuScale);
}

TEST_F(PlayerMgrTest, ACharacterRebuiltInBattleStandsAtTheBattleSpotAtOnce) {
    PlayerMgr& players = Launch();
    players.EnterOrExitGame(true);
    // Lets the move into battle finish, so that the old character's tween cannot be mistaken for
    // one on the new character.
    RunGameSeconds(0.6);
    // A Ref becomes empty once its object is destroyed, which the last check needs; a plain
    // pointer could not show it.
    engine::Ref<engine::GameObject> old = &Player();
    // -1 asks for the player's own chosen skin, while an id from 0 up shows that skin as a trial.
    players.CreatePlayer(-1);
    // The new character is in use at once, in the same frame. The old one may still exist here and
    // is gone only after the next frame.
    ASSERT_NE(&Player(), old.Get());
    ExpectAt(Player(), players.InGamePos(), PlayerMgr::GameScale);
    EXPECT_FALSE(engine::Tweens::IsTweening(&Player()));
    RunFrames(1);
    EXPECT_FALSE(old) << "one character at a time";
}

TEST_F(PlayerMgrTest, ChangingTheSkinSavesItAndShowsItAtTheMenuSpot) {
    PlayerMgr& players = Launch();
    players.EnterOrExitGame(true);
    RunGameSeconds(0.6);
    // Done from the battle spot, so the check of the menu spot below shows that changing a skin
    // also leaves the battle placing.
    players.ChangeSkin(1);
    // The default differs from the expected value, so a key that was never written cannot pass.
    // The same holds for the default of 1 further down.
    EXPECT_EQ(Prefs::GetInt("PlayerSkinId", 0), 1);
    EXPECT_EQ(players.SkinId(), 1);
    EXPECT_EQ(Headwear(Player()), "PlayerHair1");
    ExpectAt(Player(), players.LeaveGamePos(), PlayerMgr::MenuScale);

    // -1 asks for the next owned skin after the current one, as NextOwnedSkin finds it.
    players.ChangeSkin(-1);
    EXPECT_EQ(players.SkinId(), 0) << "skin 1 is not among the owned ones, so the first owned";
    EXPECT_EQ(Prefs::GetInt("PlayerSkinId", 1), 0);
}

TEST_F(PlayerMgrTest, ATrialSkinIsMarkedAndWearsTheGivenEquipment) {
    PlayerMgr& players = Launch();
    // This trial is made with CreatePlayer alone, which sets the mark; the following call with -1
    // has to clear it again.
    players.CreatePlayer(1);
    EXPECT_TRUE(StarterGiftOnTrialManager::Instance().IsSkinOnTrial);
    EXPECT_EQ(Headwear(Player()), "PlayerHair1");
    players.CreatePlayer(-1);
    EXPECT_FALSE(StarterGiftOnTrialManager::Instance().IsSkinOnTrial);

    // The first number is the skin and the second the weapon, as the checks below show.
    players.SkinOnTrial(2, 14, 0, 8);
    EXPECT_TRUE(StarterGiftOnTrialManager::Instance().IsSkinOnTrial);
    EXPECT_EQ(Headwear(Player()), "PlayerHair2");
    EXPECT_EQ(players.PlayerContrl()->WeaponId(), 14);
    // Reading back the default of -1 means that the key was never written at all.
    EXPECT_EQ(Prefs::GetInt("PlayerSkinId", -1), -1) << "a trial saves nothing";
}

TEST_F(PlayerMgrTest, ATrialSkinUsesTheNormalModelEvenWithWeaponFifteen) {
    PlayerMgr& players = Launch();
    // Comes first, so that the character already has the other model when the trial replaces it.
    DataManager::Instance().ChangeWeapon(15);
    players.CreatePlayer(2);
    EXPECT_EQ(Model(Player()), std::string(HumanoidAnimations::Player));
}

TEST_F(PlayerMgrTest, ADisplayModelLeavesTheLiveCharacterAlone) {
    PlayerMgr& players = Launch();
    engine::GameObject* live = &Player();
    PlayerControl* control = players.PlayerContrl();
    // Copied by value, so a later move of the live character cannot change it too.
    const engine::Vec3 at = live->GetTransform().LocalPosition();

    // Made in the same skin range as a trial but outside the battle's objects: it has no parent
    // and is only handed back to the caller.
    engine::GameObject* display = players.CreatePlayerOnTrial(2, 13, 12, 0);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Name(), "Player");
    EXPECT_EQ(display->Parent(), nullptr);
    EXPECT_EQ(Headwear(*display), "PlayerHair2");
    // Destroyed components may stay until the end of the frame, so one frame passes before they
    // are looked for.
    RunFrames(1);
    EXPECT_EQ(display->GetComponent<PlayerControl>(), nullptr) << "it does not aim";
    EXPECT_TRUE(display->GetComponents<RoleBase>().empty()) << "it takes no hits";

    // The same object and the same control show that the live character was neither rebuilt nor
    // replaced as the current one.
    EXPECT_EQ(&Player(), live);
    EXPECT_EQ(players.PlayerContrl(), control);
    EXPECT_EQ(live->GetTransform().LocalPosition(), at);
    EXPECT_NE(live->GetComponent<RoleBase>(), nullptr);
}

TEST_F(PlayerMgrTest, AStoredSkinWithoutAModelFallsBackToTheFirst) {
    // No model exists for id 7, so skin 0 is worn in its place. That replacement must not count as
    // a trial either.
    Prefs::SetInt("PlayerSkinId", 7);
    Launch();
    EXPECT_EQ(Headwear(Player()), "PlayerHair0");
    EXPECT_FALSE(StarterGiftOnTrialManager::Instance().IsSkinOnTrial);
}
