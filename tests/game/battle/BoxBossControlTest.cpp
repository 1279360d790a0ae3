/*
 * Drives the boss's reward box through the battle and checks what opening it grants, shows and
 * records. The tests launch a level with a recording presenter installed, ask GameControl to show
 * the box, wait out its pop-in and then open it by a tap or by a trigger tagged as a weapon. The
 * presenter's call list tells how often the box opened and with which weapon ids, while the piece
 * totals tell what was granted. Time has to run between showing and opening, since a box still
 * popping in ignores both kinds of input.
 */
#include "game/battle/BoxBossControl.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BoxRewardPresenter.h"
#include "game/battle/GameControl.h"
#include "game/data/StatsDataManager.h"
#include "game/roles/Tags.h"
#include "game/services/AdjustScreenControl.h"
#include "game/support/BoxFixture.h"
#include "game/weapons/WeaponManager.h"

using engine::Vec3;

namespace {

// Writes down what the opened box asks the reward box to show.
class RecordingPresenter : public BoxRewardPresenter {
public:
    struct Call {
        std::vector<int> idList;
        bool isBoss;
        bool isBetter;
    };
    // Gets one entry per Show, so its size is the number of times the box was opened.
    std::vector<Call> calls;

    void Show(const std::vector<int>& idList, bool isBoss, bool isBetter) override {
        // The ids are copied, so the record stays readable after the caller's vector is gone.
        calls.push_back({idList, isBoss, isBetter});
    }
};

class BoxBossControlTest : public BoxFixture {
protected:
    void LaunchAt(int level) {
        Launch(level, [this] { BoxRewardPresenter::Install(_presenter); });
        GameControl::Instance()->StartGame(true, false);
    }
    // Looks the box up afresh at each call, because a test may launch several levels in turn and a
    // kept reference would point into a stopped engine. It needs a launched battle.
    static BoxBossControl& Box() {
        return *GameControl::Instance()->GetGameObject().FindChild("BoxBoss")->GetComponent<BoxBossControl>();
    }
    // The boss died at the centre of the field; the box has popped in.
    void ShowOpenableBox(bool isBetter = false) {
        GameControl::Instance()->ShowBossBox(Vec3{0, 0, 0}, isBetter);
        // The extra 0.05 seconds carries the wait past the end of the pop-in instead of stopping
        // right at its edge.
        RunGameSeconds(BoxBossControl::AppearSeconds + 0.05);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(Box().IsCanOpen());
    }
    static Vec3 BoxCentre() { return Box().GetTransform().Position(); }
    // A thrown weapon's trigger, put down on the box.
    engine::GameObject* ThrowOnto(Vec3 at) {
        engine::GameObject* weapon = _engine->GetScene().CreateObject("Weapon");
        weapon->SetTag(Tags::Weapon);
        weapon->GetTransform().SetPosition(at);
        auto* body = weapon->AddComponent<engine::Rigidbody2D>();
        // Without gravity the weapon stays where it was put until a physics step finds the
        // overlap.
        body->SetGravityScale(0);
        auto* collider = weapon->AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(10);
        collider->SetTrigger(true);
        return weapon;
    }
    // Sums ids 1 to 15; a piece granted under an id outside that range would not be counted.
    static int TotalPieces() {
        int total = 0;
        for (int id = 1; id <= 15; ++id) {
            total += PiecesOf(id);
        }
        return total;
    }

    // Shared by all launches within one test, so its calls pile up until they are cleared.
    RecordingPresenter _presenter;
};

TEST_F(BoxBossControlTest, ThePieceCountGrowsAtLevelsFiftyAndOneHundredFifty) {
    struct Case {
        int level;
        int pieces;
    };
    // The levels sit on both sides of each step: 49 gives 1 and 50 gives 2, 149 gives 2 and 150
    // gives 3. Level 999 shows that the count stays at 3.
    for (const Case& c : {Case{3, 1}, Case{49, 1}, Case{50, 2}, Case{149, 2}, Case{150, 3}, Case{999, 3}}) {
        EXPECT_EQ(BoxBossControl::PieceCount(c.level), c.pieces) << "level " << c.level;
    }
}

// Each level's box grants its pieces before the reward box shows them, and records them for the battle's
// statistics; the first boss's box always holds weapon 15 and leaves the record alone.
TEST_F(BoxBossControlTest, ATapOpensTheBoxWithTheLevelsPieces) {
    struct Case {
        int level;
        int pieces;
    };
    for (const Case& c : {Case{2, 1}, Case{49, 1}, Case{50, 2}, Case{149, 2}, Case{150, 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        _presenter.calls.clear();
        LaunchAt(c.level);
        ShowOpenableBox();
        // Taken before the tap so that the check below compares a difference and does not depend
        // on pieces held earlier.
        const int before = TotalPieces();
        Tap(BoxCentre());

        ASSERT_EQ(_presenter.calls.size(), 1u);
        const RecordingPresenter::Call& call = _presenter.calls[0];
        EXPECT_EQ(static_cast<int>(call.idList.size()), c.pieces);
        EXPECT_TRUE(call.isBoss);
        EXPECT_FALSE(call.isBetter);
        EXPECT_EQ(TotalPieces(), before + c.pieces) << "granted before the reward box shows";
        EXPECT_FALSE(Box().GetGameObject().ActiveSelf());
        const StatsDataManager& stats = StatsDataManager::Instance();
        if (c.level == 2) {
            EXPECT_EQ(call.idList, std::vector<int>{15});
            EXPECT_EQ(stats.ItemCount, 0);
            EXPECT_EQ(stats.ItemName, "");
        } else {
            EXPECT_EQ(stats.ItemCount, c.pieces);
            // The names are joined by commas, so three pieces leave two commas and a single piece
            // none.
            EXPECT_EQ(std::count(stats.ItemName.begin(), stats.ItemName.end(), ','), c.pieces - 1);
            const WeaponConfigData* first =
                EquipmentDataManager::Instance().GetWeaponConfigData(call.idList[0]);
            // rfind with position 0 can match only at the start, so a result of 0 means the record
            // begins with the first weapon's name.
            EXPECT_EQ(stats.ItemName.rfind(first->Name, 0), 0u) << stats.ItemName;
        }
        // The next round launches its own level, so this engine has to be stopped first.
        StopEngine();
    }
}

TEST_F(BoxBossControlTest, ABetterBoxDrawsFromTheFourBetterWeapons) {
    LaunchAt(150);
    ShowOpenableBox(true);
    Tap(BoxCentre());
    ASSERT_EQ(_presenter.calls.size(), 1u);
    EXPECT_TRUE(_presenter.calls[0].isBetter);
    ASSERT_EQ(_presenter.calls[0].idList.size(), 3u);
    for (int id : _presenter.calls[0].idList) {
        EXPECT_TRUE(id == 7 || id == 8 || id == 10 || id == 12) << id;
        // At least one, not exactly one, leaves room for the same weapon to be drawn twice; the
        // total of 3 below settles the sum.
        EXPECT_GE(PiecesOf(id), 1);
    }
    EXPECT_EQ(TotalPieces(), 3);
}

TEST_F(BoxBossControlTest, AThrownWeaponOpensTheBox) {
    LaunchAt(5);
    ShowOpenableBox();
    ThrowOnto(BoxCentre());
    RunFrames(3);
    EXPECT_EQ(_presenter.calls.size(), 1u);
    EXPECT_EQ(TotalPieces(), 1);
}

// The player's own spear, thrown level from the left at the box.
TEST_F(BoxBossControlTest, APlayersSpearThrownAtTheBoxOpensIt) {
    LaunchAt(5);
    ShowOpenableBox();
    engine::GameObject* hand = _engine->GetScene().CreateObject("Hand");
    hand->GetTransform().SetPosition(BoxCentre() - Vec3{400, 0, 0});
    ASSERT_NE(WeaponManager::Instance().CreateSpear(*hand, 100000, true, nullptr, 1), nullptr);
    // Half a second of game time is what the spear gets to cross the 400 units to the box.
    RunGameSeconds(0.5);
    EXPECT_EQ(_presenter.calls.size(), 1u);
}

TEST_F(BoxBossControlTest, ATapAndAWeaponInTheSameFrameOpenTheBoxOnce) {
    LaunchAt(60);
    ShowOpenableBox();
    PressAt(BoxCentre());
    RunFrames(1);
    ReleaseAt(BoxCentre());
    // No frame runs between the release and the weapon, so the box meets both in the same frame.
    ThrowOnto(BoxCentre());
    RunFrames(3);
    EXPECT_EQ(_presenter.calls.size(), 1u);
    // Level 60 gives two pieces, so a second opening would show up here as well as in the call
    // count.
    EXPECT_EQ(TotalPieces(), 2);
}

TEST_F(BoxBossControlTest, TwoWeaponsInOneStepOpenTheBoxOnce) {
    LaunchAt(60);
    ShowOpenableBox();
    ThrowOnto(BoxCentre());
    // An offset of 20 is twice the collider radius: the circles lie side by side, and both are
    // still on the box.
    ThrowOnto(BoxCentre() + Vec3{20, 0, 0});
    RunFrames(3);
    EXPECT_EQ(_presenter.calls.size(), 1u);
    EXPECT_EQ(TotalPieces(), 2);
}

TEST_F(BoxBossControlTest, ABoxStillPoppingInIgnoresTapsAndWeapons) {
    LaunchAt(5);
    GameControl::Instance()->ShowBossBox(Vec3{0, 0, 0}, false);
    ThrowOnto(BoxCentre());
    Tap(BoxCentre());
    // Checked after the tap, this shows that the pop-in was still running when both inputs came.
    EXPECT_FALSE(Box().IsCanOpen());
    EXPECT_TRUE(_presenter.calls.empty());
    EXPECT_EQ(TotalPieces(), 0);
}

// A press that starts beside the box and ends on it is no tap on the box.
TEST_F(BoxBossControlTest, OnlyAPressAndReleaseOnTheBoxOpensIt) {
    LaunchAt(5);
    ShowOpenableBox();
    PressAt(BoxCentre() + Vec3{0, 400, 0});
    RunFrames(1);
    ReleaseAt(BoxCentre());
    RunFrames(1);
    EXPECT_TRUE(_presenter.calls.empty());
    // A proper tap now opens the same box, so the earlier press failed because of where it began
    // and not because the box was closed.
    Tap(BoxCentre());
    EXPECT_EQ(_presenter.calls.size(), 1u);
}

// It pops in 100 above where the boss fell and drops to it, kept inside the right and top edges.
TEST_F(BoxBossControlTest, TheBoxDropsWhereTheBossFellInsideTheScreen) {
    LaunchAt(5);
    struct Case {
        Vec3 fell;
        Vec3 rests;
    };
    const float right = AdjustScreenControl::TrueWidth() / 2 - 100;
    const float top = AdjustScreenControl::TrueHeight() / 2;
    // The first fall needs no correction, the second lies 300 past the right limit and is pulled
    // back to it, and the third, at the top edge, comes to rest at y -100.
    for (const Case& c : {Case{{200, -300, 0}, {200, -300, 0}}, Case{{right + 300, 0, 0}, {right, 0, 0}},
                          Case{{0, top, 0}, {0, -100, 0}}}) {
        GameControl::Instance()->ShowBossBox(c.fell, false);
        // Read before any frame runs, so this is the starting height: -200, 100 and 0 for the
        // three cases.
        EXPECT_FLOAT_EQ(BoxCentre().y, c.rests.y + 100);
        RunGameSeconds(BoxBossControl::AppearSeconds + 0.05);
        EXPECT_NEAR(BoxCentre().x, c.rests.x, 0.01f);
        EXPECT_NEAR(BoxCentre().y, c.rests.y, 0.01f);
        EXPECT_FLOAT_EQ(Box().GetTransform().LocalScale().x, 1);
    }
}

TEST_F(BoxBossControlTest, TheBoxShowsTheLookAskedForAndGoesWhenTheNextLevelStarts) {
    LaunchAt(5);
    GameControl::Instance()->ShowBossBox(Vec3{0, 0, 0}, true);
    EXPECT_TRUE(Box().BetterObj->ActiveSelf());
    EXPECT_FALSE(Box().NormalObj->ActiveSelf());
    // Showing the box again without opening it must switch the look both ways: one object on, the
    // other off.
    GameControl::Instance()->ShowBossBox(Vec3{0, 0, 0}, false);
    EXPECT_FALSE(Box().BetterObj->ActiveSelf());
    EXPECT_TRUE(Box().NormalObj->ActiveSelf());
    GameControl::Instance()->StartGame(true, false);
    EXPECT_FALSE(Box().GetGameObject().ActiveSelf());
}

} // namespace
