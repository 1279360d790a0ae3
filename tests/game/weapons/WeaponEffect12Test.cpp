/*
 * Follows weapon 12's lightning from the spear's hit to the delayed strike. A spear is thrown far
 * from its victim, pushed into a chosen collider with Touch, and the game clock is then run past
 * WeaponEffect12::StrikeDelay. Whatever a test changes between Touch and that run, such as a move,
 * the level's end or a destroyed boss, is what the strike meets when it comes. Outcomes are read
 * from hit points, gold, the recorded feedback and the bolts in the scene. The boss tests reuse
 * the same setup but read a list of recorded hits instead of hit points.
 */
#include <algorithm>
#include <string>

#include "game/weapons/WeaponEffect12.h"
#include "game/weapons/WeaponFixture.h"

using engine::Vec3;

namespace {

class WeaponEffect12Test : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        player = Rig("Player", {-300, 0, 0}, true);
        target = Rig("Target", {200, 0, 0});
        // Enough to outlive the spear and the lightning together, so a test sees a kill only where
        // it sets lower hit points itself.
        target.role->SetHp(1000);
    }

    // The first throw of weapon 12 in a running level: its lightning is on.
    WeaponSpear* ThrowLightning() {
        WeaponSpear* spear = Throw(true, player.role, 12);
        EXPECT_TRUE(spear->GetGameObject().GetComponent<WeaponEffect12>()->IsEffect());
        return spear;
    }

    // Looks only at the scene's root objects, so a bolt parented to a character or to the
    // container would not be counted.
    int Bolts() const {
        const auto& roots = _engine->GetScene().Roots();
        return static_cast<int>(std::count_if(roots.begin(), roots.end(), [](const engine::GameObject* root) {
            return root->Name() == "WeaponEffect12Lightning";
        }));
    }

    // The lightning's spear strikes the target's arm; returns the target's hit points after the spear.
    int StrikeTargetsArm() {
        // The spear's own damage is not spelled out in these tests, so callers keep the returned
        // value as the baseline from which the lightning's share is measured.
        Touch(*ThrowLightning(), *target.arm, {900, 0});
        return target.role->Hp();
    }

    // A character standing so that its trunk is within reach of the strike at the target's floor.
    TestRig Neighbour(const TestRig& target, float dx) {
        // The height is multiplied by ContainerScale but dx is added as it stands, so dx alone
        // sets the sideways distance from the target's floor: 60 is within reach of the strike,
        // 600 is not.
        const Vec3 floor = target.floor->GetTransform().Position();
        return Rig("Neighbour", {floor.x + dx, floor.y + 90 * ContainerScale, 0});
    }

    TestRig player;
    TestRig target;
};

TEST_F(WeaponEffect12Test, TheStrikeHitsEveryoneNearTheVictimsGroundOnceAndSparesTheThrower) {
    TestRig near = Neighbour(target, 60);
    near.role->SetHp(1000);
    TestRig far = Neighbour(target, 600);
    far.role->SetHp(1000);
    // The thrower's own parts stand in reach too.
    player.root->GetTransform().SetPosition(near.root->GetTransform().Position());
    player.role->SetHp(1000);
    const int afterSpear = StrikeTargetsArm();
    // After half the delay nothing may have happened yet. The full delay run below brings the
    // total to one and a half, safely past the strike.
    RunGameSeconds(WeaponEffect12::StrikeDelay / 2);
    EXPECT_EQ(Bolts(), 0);
    EXPECT_EQ(near.role->Hp(), 1000);

    RunGameSeconds(WeaponEffect12::StrikeDelay);

    EXPECT_EQ(Bolts(), 1);
    EXPECT_EQ(target.role->Hp(), afterSpear - WeaponEffect12::StrikeDamage);
    EXPECT_EQ(near.role->Hp(), 1000 - WeaponEffect12::StrikeDamage);
    EXPECT_EQ(far.role->Hp(), 1000);
    EXPECT_EQ(player.role->Hp(), 1000);
    // Two prompts, one for the target and one for the near neighbour; the far one and the thrower
    // add none.
    EXPECT_EQ(feedback.Count("hp:" + std::to_string(WeaponEffect12::StrikeDamage)), 2);
    EXPECT_EQ(feedback.calls.back(), "vibrate:Heavy");
}

TEST_F(WeaponEffect12Test, TheStrikeFallsWhereTheVictimStandsWhenItComes) {
    // Stands on the very spot where the target is hit, so it would be struck if the place were
    // fixed at the moment of the hit.
    TestRig left = Neighbour(target, 0);
    left.role->SetHp(1000);
    StrikeTargetsArm();

    target.root->GetTransform().SetPosition({800, 0, 0});
    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    EXPECT_EQ(left.role->Hp(), 1000);
    // The spear's damage comes on top of the strike's, so the loss must be strictly greater than
    // StrikeDamage.
    EXPECT_LT(target.role->Hp(), 1000 - WeaponEffect12::StrikeDamage);
}

TEST_F(WeaponEffect12Test, AKillByLightningPaysABodyKillAndCountsADefeat) {
    TestRig near = Neighbour(target, 60);
    // Exactly the strike's damage, so the bolt brings the neighbour to zero: the boundary case of
    // a kill. The target, starting from 1000, survives, which leaves one death to count.
    near.role->SetHp(WeaponEffect12::StrikeDamage);
    const int gold = DataManager::Instance().Gold();
    const int defeats = DataManager::Instance().EnemyCountDefeat();
    StrikeTargetsArm();

    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    EXPECT_TRUE(near.role->IsDead);
    EXPECT_FALSE(target.role->IsDead);
    EXPECT_EQ(feedback.Count("dead"), 1);
    EXPECT_GT(DataManager::Instance().Gold(), gold);
    EXPECT_EQ(DataManager::Instance().EnemyCountDefeat(), defeats + 1);
}

TEST_F(WeaponEffect12Test, ABodyAlreadyDeadIsNotPaidAgain) {
    TestRig body = Neighbour(target, 60);
    body.role->SetHp(1);
    body.role->SetStatus(true);
    // The death is set by hand rather than caused by a hit, so no gold or feedback comes from it
    // before the lightning falls.
    body.role->IsDead = true;
    const int gold = DataManager::Instance().Gold();
    StrikeTargetsArm();

    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    EXPECT_EQ(feedback.Count("dead"), 0);
    EXPECT_EQ(DataManager::Instance().Gold(), gold);
}

// A level won, failed or left while the lightning is on its way: nobody is struck and nothing is paid.
TEST_F(WeaponEffect12Test, LightningAfterTheLevelEndedDoesNothing) {
    TestRig near = Neighbour(target, 60);
    near.role->SetHp(WeaponEffect12::StrikeDamage);
    const int gold = DataManager::Instance().Gold();
    const int afterSpear = StrikeTargetsArm();

    // The level ends only after the spear has struck, so the spear's damage stands and only the
    // lightning is called off. The neighbour has just enough hit points to die from a strike, so a
    // stray one would show in its death and the gold as well.
    feedback.running = false;
    feedback.won = true;
    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    EXPECT_EQ(Bolts(), 0);
    EXPECT_EQ(target.role->Hp(), afterSpear);
    EXPECT_FALSE(near.role->IsDead);
    EXPECT_EQ(DataManager::Instance().Gold(), gold);
}

TEST_F(WeaponEffect12Test, GearOfACharacterCallsTheLightningOnItsGround) {
    engine::Collider2D* helmet = nullptr;
    Wear(target, "Helmet", helmet);
    WeaponSpear* spear = ThrowLightning();
    Touch(*spear, *helmet, {900, 0});

    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    EXPECT_EQ(Bolts(), 1);
    // The helmet took the spear's blow, so the wearer loses the lightning's damage and nothing
    // else.
    EXPECT_EQ(target.role->Hp(), 1000 - WeaponEffect12::StrikeDamage);
}

TEST_F(WeaponEffect12Test, ThrowsWithoutTheEffectCallNoLightning) {
    WeaponSpear* spear = ThrowLightning();
    spear->GetGameObject().GetComponent<WeaponEffect12>()->SetNotEffect();
    Touch(*spear, *target.arm, {900, 0});
    const int afterSpear = target.role->Hp();

    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    EXPECT_EQ(Bolts(), 0);
    EXPECT_EQ(target.role->Hp(), afterSpear);
}

// Adds a boss with a part that can be hurt, an armoured part, and a mark 300 above its root. The
// mark's offset lets a test tell a bolt at the mark from one at the root.
class SuperBossLightningTest : public WeaponEffect12Test {
protected:
    void SetUp() override {
        WeaponEffect12Test::SetUp();
        engine::GameObject* root = _engine->GetScene().CreateObject("Boss", container);
        root->GetTransform().SetPosition({400, 0, 0});
        boss = root->AddComponent<TestSuperBoss>();
        zone = Part<engine::BoxCollider2D>(root, "Body", "SuperBossBody", {0, 0, 0}, true);
        armour = Part<engine::BoxCollider2D>(root, "Armour", "SuperBossProtect", {0, 80, 0}, true);
        mark = _engine->GetScene().CreateObject("Mark", root);
        mark->GetTransform().SetLocalPosition({0, 300, 0});
        boss->WeaponEffectPosTrans = mark;
    }

    // Reports a missing bolt with ADD_FAILURE, because gtest's fatal assertions cannot be used in
    // a function that returns a value; the caller then goes on with a zero position.
    Vec3 BoltPosition() const {
        for (const engine::GameObject* root : _engine->GetScene().Roots()) {
            if (root->Name() == "WeaponEffect12Lightning") {
                return root->GetTransform().Position();
            }
        }
        ADD_FAILURE() << "no lightning";
        return {};
    }

    TestSuperBoss* boss = nullptr;
    engine::Collider2D* zone = nullptr;
    engine::Collider2D* armour = nullptr;
    engine::GameObject* mark = nullptr;
};

TEST_F(SuperBossLightningTest, TheBossIsStruckAtItsMarkAndThePromptShowsWhatItTook) {
    WeaponSpear* spear = ThrowLightning();
    Touch(*spear, *zone, {900, 0});
    ASSERT_EQ(boss->hits.size(), 1u);

    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    // The first entry is the spear's hit and the second the lightning's. The prompt shows half of
    // the damage handed to the boss.
    ASSERT_EQ(boss->hits.size(), 2u);
    EXPECT_EQ(boss->hits[1].damage, WeaponEffect12::SuperBossDamage);
    EXPECT_FALSE(boss->hits[1].isHead);
    EXPECT_TRUE(feedback.Has("hp:" + std::to_string(WeaponEffect12::SuperBossDamage / 2)));
    const Vec3 bolt = BoltPosition();
    EXPECT_NEAR(bolt.x, mark->GetTransform().Position().x, 1e-3);
    EXPECT_NEAR(bolt.y, mark->GetTransform().Position().y, 1e-3);
}

TEST_F(SuperBossLightningTest, TheArmourCallsTheLightningOnTheBossToo) {
    WeaponSpear* spear = ThrowLightning();
    Touch(*spear, *armour, {900, 0});
    // The armour keeps the spear's hit from the boss, so the lightning's becomes the first entry
    // below.
    EXPECT_TRUE(boss->hits.empty());

    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    ASSERT_EQ(boss->hits.size(), 1u);
    EXPECT_EQ(boss->hits[0].damage, WeaponEffect12::SuperBossDamage);
}

TEST_F(SuperBossLightningTest, AfterTheLevelEndedTheBossIsShownTheLightningButNotHurt) {
    WeaponSpear* spear = ThrowLightning();
    Touch(*spear, *zone, {900, 0});
    feedback.running = false;

    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);

    // The single hit is the spear's, from before the end. Unlike the strike on an ordinary
    // character, the bolt still appears.
    EXPECT_EQ(boss->hits.size(), 1u);
    EXPECT_EQ(Bolts(), 1);
}

TEST_F(SuperBossLightningTest, ABossGoneMeanwhileIsLeftAlone) {
    WeaponSpear* spear = ThrowLightning();
    Touch(*spear, *zone, {900, 0});
    // The boss goes between the hit and the strike, so the pending lightning must cope with a
    // victim that no longer exists.
    engine::Destroy(&boss->GetGameObject());
    RunGameSeconds(WeaponEffect12::StrikeDelay + 0.05);
    EXPECT_EQ(Bolts(), 0);
}

} // namespace
