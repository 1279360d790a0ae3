/*
 * Checks how a thrown spear reacts to what it touches: body parts, equipment, ground, pickups,
 * other weapons and the super boss, including severed parts, piercing spears and the hooks of a
 * special effect. A test builds a rig, throws a spear and delivers contacts through the fixture's
 * Touch with a chosen velocity. It then reads the spear's state, the rig's HP and the ordered list
 * of feedback calls. Frames or physics steps are run just where a result needs time to appear.
 * Gold and kill counters sit in the DataManager singleton, so tests compare them with a reading
 * taken before the hit.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DailyTaskTypeEnum.h"
#include "game/roles/HitFlash.h"
#include "game/weapons/WeaponFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class WeaponSpearContactTest : public WeaponFixture {
protected:
    int Gold() const { return DataManager::Instance().Gold(); }
    static int Defeats() { return DataManager::Instance().EnemyCountDefeat(); }
    static int Headshots() { return DataManager::Instance().EnemyCountHeatshot(); }
    // A name other than "Head" or "Body" gives the arm, which is how "ArmR" is resolved.
    static engine::Collider2D* PartNamed(const TestRig& rig, std::string_view name) {
        return name == "Head" ? rig.head : name == "Body" ? rig.body : rig.arm;
    }
};

// ---- body parts, zones and damage ----

struct ZoneCase {
    // Passed to PartNamed, and "Head" also makes the test expect the headshot suffix on the
    // prompt.
    const char* part;
    // Ordered head, trunk, arm. The struck part picks its own component.
    Vec3 hurtRatio;
    // HP lost after the product has been cut down to a whole number.
    int expected;
};

class SpearZoneTest : public WeaponSpearContactTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(SpearZoneTest, EnemySpearDealsItsDamageTimesTheZoneRatioTruncated) {
    const ZoneCase& c = GetParam();
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->HurtRatio = c.hurtRatio;
    // More than the largest expected loss of 204, so the drop in HP equals the full damage.
    target.role->SetHp(1000);
    WeaponSpear* spear = Throw(false, nullptr);
    ASSERT_EQ(spear->Damage(), WeaponManager::EnemySpearDamage);

    engine::Collider2D* part = PartNamed(target, c.part);
    Touch(*spear, *part, {900, 0});

    EXPECT_EQ(target.role->Hp(), 1000 - c.expected);
    // One contact gives exactly one damage prompt, whichever zone it lands in.
    EXPECT_EQ(feedback.Matching("hp:").size(), 1u);
    EXPECT_TRUE(feedback.Has("hp:" + std::to_string(c.expected) +
                             (std::string(c.part) == "Head" ? ":headshot" : "")));
}

// The enemy spear deals 51: 51 * 2 = 102 for the head, 51 * 0.5 = 25.5 cut to 25 for the arm, 51 *
// 1.5 = 76.5 cut to 76 for the trunk, and 51 * 4 = 204 for the head again. The two fractional
// cases would fail if the result were rounded up.
INSTANTIATE_TEST_SUITE_P(Zones, SpearZoneTest,
                         testing::Values(ZoneCase{"Head", {2, 2, 1}, 102}, ZoneCase{"ArmR", {4, 2, 0.5f}, 25},
                                         ZoneCase{"Body", {4, 1.5f, 1}, 76},
                                         ZoneCase{"Head", {4, 2, 1}, 204}));

TEST_F(WeaponSpearContactTest, BodyPartHitSticksIntoThePartAndEndsTheFlight) {
    TestRig target = Rig("Target", {0, 0, 0});
    WeaponSpear* spear = Throw(false, nullptr);
    // Read before the contact, because sticking itself moves the spear.
    Vec3 before = spear->GetTransform().Position();

    // A rig starts with 100 HP and a trunk ratio of 2, so this hit of 51 * 2 = 102 also kills. The
    // spear sticks in the part all the same.
    Touch(*spear, *target.body, {1000, -200});

    EXPECT_TRUE(spear->IsAttack());
    EXPECT_EQ(spear->GetGameObject().Parent(), &target.body->GetGameObject());
    EXPECT_FALSE(spear->Body()->Simulated());
    // With the collider off and the body unsimulated, the stuck spear takes no further part in the
    // physics.
    EXPECT_FALSE(spear->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
    // One more step of the flight, into the part.
    Vec3 moved = spear->GetTransform().Position() - before;
    EXPECT_NEAR(moved.x, 1000 * WeaponSpear::StickStepSeconds, 1e-3);
    EXPECT_NEAR(moved.y, -200 * WeaponSpear::StickStepSeconds, 1e-3);
    EXPECT_EQ(feedback.Matching("vibrate:"), std::vector<std::string>{"vibrate:Medium"});
}

TEST_F(WeaponSpearContactTest, TheStruckPartFlashesBrieflyAndNothingElseDoes) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(1000);
    // The flash is read from a part's SpriteRenderer, so both the struck part and the one that
    // must stay unlit get a renderer before the hit.
    auto* trunk = target.body->GetGameObject().AddComponent<engine::SpriteRenderer>();
    auto* head = target.head->GetGameObject().AddComponent<engine::SpriteRenderer>();
    WeaponSpear* spear = Throw(false, nullptr);

    Touch(*spear, *target.body, {1000, 0});

    EXPECT_FLOAT_EQ(trunk->CurrentFlash().a, HitFlash::FlashColor.a);
    EXPECT_EQ(head->CurrentFlash().a, 0);
    // Runs slightly past the flash's length, so the check does not fall on its last moment.
    RunGameSeconds(HitFlash::Seconds + 0.02);
    EXPECT_EQ(trunk->CurrentFlash().a, 0);
    EXPECT_EQ(trunk->GetColor(), (engine::Color{1, 1, 1, 1})) << "the part's own colour is untouched";
}

TEST_F(WeaponSpearContactTest, LaterContactsAfterStickingAreIgnored) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(1000);
    WeaponSpear* spear = Throw(false, nullptr);

    Touch(*spear, *target.body, {1000, 0});
    // If this contact counted, the head ratio of 4 would take another 51 * 4 = 204 HP.
    Touch(*spear, *target.head, {1000, 0});

    EXPECT_EQ(target.role->Hp(), 1000 - 102);
}

TEST_F(WeaponSpearContactTest, PlayersHeadshotKillPaysTheStreakRateAndCountsAHeadshot) {
    // The streak has to be set before the hit, since the reward is worked out while the contact is
    // handled.
    feedback.streak = 3;
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(50);
    WeaponSpear* spear = Throw(true, nullptr);
    int gold = Gold();
    int headshots = Headshots();

    Touch(*spear, *target.head, {1000, 0});

    EXPECT_TRUE(target.role->IsDead);
    // A headshot kill pays 5 gold times the streak of 3, which makes 15.
    EXPECT_EQ(Gold() - gold, 5 * 3);
    EXPECT_EQ(Headshots() - headshots, 1);
    EXPECT_EQ(feedback.Count("banner"), 1);
    EXPECT_EQ(feedback.Count("stat:HeadShotCount"), 1);
    EXPECT_EQ(feedback.Count("headshot-reaction"), 1);
    EXPECT_EQ(feedback.Count("dead"), 1);
    EXPECT_EQ(feedback.Count("stat:ThrowWeaponHitCount"), 1);
    // A headshot kill does not play the trunk's hit sound.
    EXPECT_FALSE(feedback.Has("audio:WeaponHitBody"));
}

TEST_F(WeaponSpearContactTest, PlayersBodyKillPaysTheBaseGoldAndCountsADefeat) {
    // The same streak as in the headshot test, to show that a kill through the trunk ignores it
    // and pays a flat 2.
    feedback.streak = 3;
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(50);
    WeaponSpear* spear = Throw(true, nullptr);
    int gold = Gold();
    int defeats = Defeats();

    Touch(*spear, *target.body, {1000, 0});

    EXPECT_EQ(Gold() - gold, 2);
    EXPECT_EQ(Defeats() - defeats, 1);
    EXPECT_EQ(feedback.Count("audio:WeaponHitBody"), 1);
    EXPECT_FALSE(feedback.Has("banner"));
}

TEST_F(WeaponSpearContactTest, HeadHitOnADeadBodyShowsNoHeadshotAndPaysNothing) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(10);
    // Takes all 10 HP, so the target is already dead when the spear arrives.
    target.role->Hit(10, {});
    target.role->SetStatus(true);
    WeaponSpear* spear = Throw(true, nullptr);
    int gold = Gold();
    int headshots = Headshots();

    Touch(*spear, *target.head, {1000, 0});

    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Headshots(), headshots);
    // The corpse still gets a damage prompt, but without the headshot mark, and neither gold nor
    // the headshot counter moves.
    EXPECT_EQ(feedback.Matching("hp:").size(), 1u);
    EXPECT_FALSE(feedback.Matching("hp:")[0].ends_with(":headshot"));
    EXPECT_FALSE(feedback.Has("banner"));
    EXPECT_FALSE(feedback.Has("dead"));
}

TEST_F(WeaponSpearContactTest, KillPushesTheHitPartAlongTheSpear) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(10);
    WeaponSpear* spear = Throw(true, nullptr);

    Touch(*spear, *target.body, {800, 0});
    // The push shows up as velocity after a physics step, so the part's speed is read after one.
    Step();

    Vec2 partVelocity = target.body->GetGameObject().GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_GT(partVelocity.x, 100);
}

struct KnockCase {
    const char* part;
    // Multiplies the push given by a killing blow, and is separate from the zone's damage ratio.
    float zoneFactor;
};

class SpearKnockTest : public WeaponSpearContactTest, public testing::WithParamInterface<KnockCase> {};

// The joints pass the push between the parts, so the rig's momentum along the spear is what the blow gave.
TEST_P(SpearKnockTest, AKillingBlowGivesTheRigTheSpearsVelocityTimesTheZonesKnock) {
    const KnockCase& c = GetParam();
    TestRig target = Rig("Target", {0, 0, 0});
    // So few HP that a hit in any of the three zones kills, which the push under test depends on.
    target.role->SetHp(10);
    WeaponSpear* spear = Throw(false, nullptr);
    engine::Collider2D* part = PartNamed(target, c.part);
    const float speed = 800;

    Touch(*spear, *part, {speed, 0});
    Step();

    ASSERT_TRUE(target.role->IsDead);
    // Summing mass times velocity over the three parts cancels what the joints pass between them.
    // Reading the struck part alone would give a figure that depends on the joint solver.
    float momentum = 0;
    for (engine::Collider2D* piece : {target.head, target.body, target.arm}) {
        auto* body = piece->GetGameObject().GetComponent<engine::Rigidbody2D>();
        momentum += body->Mass() * body->Velocity().x;
    }
    // The knock is a force lasting one physics step, so its impulse is force times step time: 800
    // * KnockForceFactor * zone factor * StepSeconds.
    const float impulse = speed * WeaponSpear::KnockForceFactor * c.zoneFactor *
                          static_cast<float>(engine::PhysicsWorld::StepSeconds);
    // The joint solver loses a little of it in the first step; a wrong zone factor is off by half or double.
    EXPECT_NEAR(momentum, impulse, impulse * 0.15f);
}

// A blow to the trunk pushes twice as hard as one to the arm or head.
INSTANTIATE_TEST_SUITE_P(Zones, SpearKnockTest,
                         testing::Values(KnockCase{"Body", 2}, KnockCase{"ArmR", 1}, KnockCase{"Head", 1}));

TEST_F(WeaponSpearContactTest, EnemySpearHittingThePlayerCountsTheHitAndFailsTheLevelOnAKill) {
    TestRig player = Rig("Player", {0, 0, 0}, true);
    // Enough to survive the first spear, which takes 51 * 2 = 102 and leaves 198.
    player.role->SetHp(300);
    WeaponSpear* first = Throw(false, nullptr);

    Touch(*first, *player.body, {-900, 0});

    EXPECT_EQ(feedback.Count("audio:PlayerBeHitNoDead"), 1);
    EXPECT_EQ(feedback.Count("stat:PlayerBeHitCount"), 1);
    EXPECT_FALSE(feedback.Has("fail"));

    // Lowered so that the second spear kills. That spear also has a thrower, unlike the first, so
    // there is a killer to report.
    player.role->SetHp(10);
    TestRig thrower = Rig("Enemy", {3000, 0, 0});
    WeaponSpear* second = Throw(false, thrower.role);
    Touch(*second, *player.head, {-900, 0});

    EXPECT_EQ(feedback.Count("fail"), 1);
    EXPECT_EQ(feedback.failKiller, thrower.role) << "the report names who killed the player";
    EXPECT_EQ(feedback.failProjectile, second->GetGameObject().Name());
    EXPECT_EQ(feedback.Count("audio:PlayerBeHitNoDead"), 1) << "a killing hit has no hurt cry";
    EXPECT_EQ(feedback.Count("audio:WeaponHitHead"), 1);
    EXPECT_FALSE(feedback.Has("dead")) << "the player's death is not an enemy's";
}

TEST_F(WeaponSpearContactTest, PlayersSpearInABossIsKeptInTheBossList) {
    TestRig boss = Rig("Boss", {0, 0, 0});
    boss.role->IsBoss = true;
    // The boss survives the hit, so the spear is listed for being stuck in a boss and not for
    // killing one.
    boss.role->SetHp(1000);
    WeaponSpear* spear = Throw(true, nullptr);

    Touch(*spear, *boss.body, {1000, 0});

    // Must hold before the first entry is read on the next line.
    ASSERT_EQ(Weapons().BossHitWeaponList().size(), 1u);
    EXPECT_EQ(Weapons().BossHitWeaponList()[0].Get(), &spear->GetGameObject());
}

// ---- who may be hit ----

TEST_F(WeaponSpearContactTest, OwnThrowerIsNeverHit) {
    TestRig thrower = Rig("Thrower", {0, 0, 0});
    // The spear carries its thrower's role, and contacts with that role's parts are skipped
    // without ending the flight or producing feedback. The deflection test further down shows the
    // protection ending once the role is cleared.
    WeaponSpear* spear = Throw(false, thrower.role);

    Touch(*spear, *thrower.head, {900, 0});
    Touch(*spear, *thrower.body, {900, 0});

    EXPECT_EQ(thrower.role->Hp(), RoleBase::DefaultHp);
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_TRUE(feedback.calls.empty());
}

TEST_F(WeaponSpearContactTest, PlayersSpearNeverHurtsThePlayer) {
    TestRig player = Rig("Player", {0, 0, 0}, true);
    // No thrower is given, so the player is spared because the spear is marked as the player's and
    // not because the role matches.
    WeaponSpear* spear = Throw(true, nullptr);

    Touch(*spear, *player.head, {900, 0});

    EXPECT_EQ(player.role->Hp(), RoleBase::DefaultHp);
    EXPECT_FALSE(spear->IsAttack());
}

TEST_F(WeaponSpearContactTest, AfterAWonLevelNoSpearHurtsThePlayer) {
    feedback.won = true;
    TestRig player = Rig("Player", {0, 0, 0}, true);
    // An enemy spear, which would normally hurt the player. Here the won level alone stops it.
    WeaponSpear* spear = Throw(false, nullptr);

    Touch(*spear, *player.body, {-900, 0});

    EXPECT_EQ(player.role->Hp(), RoleBase::DefaultHp);
    EXPECT_FALSE(spear->IsAttack()) << "it passes through";
}

TEST_F(WeaponSpearContactTest, PlayersSpearDoesNothingWhileTheLevelIsNotRunning) {
    // Set before the throw and kept for the whole test. On an ordinary character the spear then
    // simply flies on, whereas on the super boss the same state ends its flight.
    feedback.running = false;
    TestRig target = Rig("Target", {0, 0, 0});
    WeaponSpear* spear = Throw(true, nullptr);

    Touch(*spear, *target.head, {900, 0});

    EXPECT_EQ(target.role->Hp(), RoleBase::DefaultHp);
    EXPECT_FALSE(spear->IsAttack());
}

TEST_F(WeaponSpearContactTest, CollidersOfNoCharacterAreIgnored) {
    WeaponSpear* spear = Throw(true, nullptr);

    // These colliders belong to no rig, so there is no character to take the hit, and a tag naming
    // a body or a shield is not enough on its own.
    Touch(*spear, *Tagged("Person"), {900, 0});
    Touch(*spear, *Tagged("Shield"), {900, 0});

    EXPECT_FALSE(spear->IsAttack());
    EXPECT_TRUE(feedback.calls.empty());
}

TEST_F(WeaponSpearContactTest, TheGroundOfNoCharacterTakesAMissedSpear) {
    for (bool isPlayer : {true, false}) {
        // The recorder keeps adding to its list, so it is emptied for each pass. Otherwise the
        // second spear's calls would be compared together with the first's.
        feedback.calls.clear();
        WeaponSpear* spear = Throw(isPlayer, nullptr);
        engine::Collider2D* ground = Tagged("Floor");

        Touch(*spear, *ground, {900, -900});

        EXPECT_EQ(spear->GetGameObject().Parent(), &ground->GetGameObject()) << isPlayer;
        EXPECT_TRUE(spear->IsAttack());
        EXPECT_FALSE(spear->Body()->Simulated());
        EXPECT_EQ(feedback.calls, (std::vector<std::string>{"floor", "vibrate:Light"}));
    }
}

TEST_F(WeaponSpearContactTest, PiercingSpearPassesThroughTheGroundOfNoCharacter) {
    TestEffect* effect = nullptr;
    // The last argument makes the spear piercing, and effect is filled in with the TestEffect
    // attached to it.
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, true);
    engine::Collider2D* ground = Tagged("Floor");

    Touch(*spear, *ground, {1000, -500});

    EXPECT_FALSE(spear->IsAttack());
    // Passing through the ground stops the body for a moment, and it is simulated again once the
    // frames below have run. A spear that had stuck would stay stopped and take the ground as its
    // parent.
    EXPECT_FALSE(spear->Body()->Simulated());
    RunFrames(2);
    EXPECT_TRUE(spear->Body()->Simulated());
    EXPECT_NE(spear->GetGameObject().Parent(), &ground->GetGameObject());
    EXPECT_TRUE(std::find(effect->calls.begin(), effect->calls.end(), "HitOther") == effect->calls.end())
        << "no character, so no effect hook";
}

// ---- helmets, shields, floor, horse ----

TEST_F(WeaponSpearContactTest, HelmetKnocksTheItemAndTheSpearDropsAwayWithoutSticking) {
    TestRig target = Rig("Target", {0, 0, 0});
    engine::Collider2D* helmetCollider = nullptr;
    TestEquipment* helmet = Wear(target, "Helmet", helmetCollider);
    WeaponSpear* spear = Throw(true, nullptr);
    // The drop gravity is meant for spears with a scale below this limit, so the test first makes
    // sure that this spear starts there.
    ASSERT_LT(spear->Body()->GravityScale(), WeaponSpear::HelmetDropGravityBelow);
    engine::GameObject* parentBefore = spear->GetGameObject().Parent();

    Touch(*spear, *helmetCollider, {1200, 100});

    ASSERT_EQ(helmet->blows.size(), 1u);
    EXPECT_EQ(helmet->blows[0], (Vec2{1200, 100}));
    EXPECT_TRUE(spear->IsAttack());
    EXPECT_EQ(spear->GetGameObject().Parent(), parentBefore);
    EXPECT_TRUE(spear->Body()->Simulated());
    // The raised gravity makes the spear fall away after the bounce, and with its collider off it
    // cannot strike anything on the way down.
    EXPECT_EQ(spear->Body()->GravityScale(), WeaponSpear::HelmetDropGravity);
    EXPECT_FALSE(spear->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
    EXPECT_EQ(target.role->Hp(), RoleBase::DefaultHp);
    EXPECT_EQ(feedback.calls, (std::vector<std::string>{"spark", "vibrate:Heavy"}));

    // The bounce needs a physics step to become velocity. The spear arrived at +1200 along x, so a
    // negative value means that it has turned round.
    Step();
    EXPECT_LT(spear->Body()->Velocity().x, 0) << "it bounces back";
}

TEST_F(WeaponSpearContactTest, ShieldIsKnockedTheOwnerFlinchesAndTheSpearSticksInIt) {
    TestRig target = Rig("Target", {0, 0, 0});
    engine::Collider2D* shieldCollider = nullptr;
    TestEquipment* shield = Wear(target, "Shield", shieldCollider);
    WeaponSpear* spear = Throw(false, nullptr);

    Touch(*spear, *shieldCollider, {-1000, 0});

    EXPECT_EQ(shield->blows.size(), 1u);
    // The owner flinches although no HP is lost, because the shield takes the whole blow.
    EXPECT_EQ(target.control->hitActions, 1);
    EXPECT_TRUE(spear->IsAttack());
    // Unlike a helmet, the shield keeps the spear, though both give the same spark and heavy
    // vibration.
    EXPECT_EQ(spear->GetGameObject().Parent(), &shieldCollider->GetGameObject());
    EXPECT_FALSE(spear->Body()->Simulated());
    EXPECT_EQ(target.role->Hp(), RoleBase::DefaultHp);
    EXPECT_EQ(feedback.calls, (std::vector<std::string>{"spark", "vibrate:Heavy"}));
}

TEST_F(WeaponSpearContactTest, FloorShowsItsEffectAndTheSpearSticksInIt) {
    TestRig target = Rig("Target", {0, 0, 0});
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, false);

    Touch(*spear, *target.floor, {900, -900});

    EXPECT_EQ(spear->GetGameObject().Parent(), &target.floor->GetGameObject());
    EXPECT_TRUE(spear->IsAttack());
    EXPECT_FALSE(spear->Body()->Simulated());
    EXPECT_EQ(feedback.calls, (std::vector<std::string>{"floor", "vibrate:Light"}));
    // This floor belongs to a rig, so the effect is told about it. Ground that belongs to no
    // character does not reach the hook.
    EXPECT_EQ(effect->calls.back(), "HitOther");
}

TEST_F(WeaponSpearContactTest, HorseSticksWithALightVibrationAndOtherTagsStickWhereTheyAre) {
    TestRig rider = Rig("Rider", {0, 0, 0});
    engine::Collider2D* horse = Tagged("BowRiderHorse", &rider);
    WeaponSpear* first = Throw(true, nullptr);
    Touch(*first, *horse, {900, 0});
    EXPECT_EQ(first->GetGameObject().Parent(), &horse->GetGameObject());
    EXPECT_EQ(feedback.calls, std::vector<std::string>{"vibrate:Light"});

    // Emptied so that the check at the end covers the second spear alone.
    feedback.calls.clear();
    engine::Collider2D* saddle = Tagged("Untagged", &rider);
    WeaponSpear* second = Throw(true, nullptr);
    engine::GameObject* parentBefore = second->GetGameObject().Parent();
    Touch(*second, *saddle, {900, 0});
    EXPECT_TRUE(second->IsAttack());
    // With a tag that has no handling of its own, the spear stops where it is and keeps its old
    // parent, and no feedback is given.
    EXPECT_EQ(second->GetGameObject().Parent(), parentBefore);
    EXPECT_FALSE(second->Body()->Simulated());
    EXPECT_TRUE(feedback.calls.empty());
}

// ---- things met in flight ----

TEST_F(WeaponSpearContactTest, AppleHealsTheThrowerAndTheSpearFliesOn) {
    TestRig thrower = Rig("Thrower", {-600, 0, 0}, true);
    thrower.role->SetHp(100);
    // Leaves 100 - 60 = 40 HP, so the apple has something to restore.
    thrower.role->Hit(60, {});
    TestRig target = Rig("Target", {0, 0, 0});
    // The apple hangs on the target's rig, yet the healing goes to the spear's thrower.
    engine::Collider2D* apple = Tagged("Apple", &target);
    WeaponSpear* spear = Throw(true, thrower.role);

    Touch(*spear, *apple, {900, 0});

    EXPECT_EQ(thrower.role->Hp(), 100);
    // Removal has been requested but not yet carried out, so the object can still be asked.
    EXPECT_TRUE(apple->GetGameObject().IsDestroyRequested());
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_TRUE(spear->Body()->Simulated());
    EXPECT_EQ(feedback.calls, (std::vector<std::string>{"apple", "vibrate:Light"}));
}

TEST_F(WeaponSpearContactTest, EnemySpearMeetingThePlayersWeaponFliesBackOnce) {
    TestRig thrower = Rig("Thrower", {600, 0, 0});
    WeaponSpear* spear = Throw(false, thrower.role);
    engine::Collider2D* playerWeapon = Tagged("Weapon");

    Touch(*spear, *playerWeapon, {-1000, 50});

    // Both components change sign, so {-1000, 50} becomes {1000, -50}.
    EXPECT_EQ(spear->Body()->Velocity(), (Vec2{1000, -50}));
    // Clearing the role is what later lets the spear hit the character who threw it.
    EXPECT_EQ(spear->Role(), nullptr);
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_EQ(feedback.calls, (std::vector<std::string>{"spark", "vibrate:Heavy"}));

    feedback.calls.clear();
    // The two colliders can meet again as the spear leaves. A second reversal would give {-1000,
    // 50} and send the spear back at the player.
    Touch(*spear, *playerWeapon, {1000, -50});
    EXPECT_EQ(spear->Body()->Velocity(), (Vec2{1000, -50})) << "the same weapon does not send it back again";
    EXPECT_TRUE(feedback.calls.empty());
}

TEST_F(WeaponSpearContactTest, DeflectedSpearCanKillItsThrowerWithoutGoldAndWithThePuzzledMark) {
    TestRig thrower = Rig("Thrower", {600, 0, 0});
    thrower.role->SetHp(10);
    WeaponSpear* spear = Throw(false, thrower.role);
    Touch(*spear, *Tagged("Weapon"), {-1000, 0});
    // Read after the deflection and before the kill, so any gold paid for the kill would show.
    int gold = Gold();

    Touch(*spear, *thrower.head, {1000, 0});

    EXPECT_TRUE(thrower.role->IsDead);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(feedback.Count("puzzle"), 1);
    // Recorded as a plain "dead", although no gold is paid.
    EXPECT_EQ(feedback.Count("dead"), 1);
}

TEST_F(WeaponSpearContactTest, PlayersSpearIgnoresOtherPlayersWeapons) {
    WeaponSpear* spear = Throw(true, nullptr);

    // Only an enemy's spear is turned by a player's weapon, so this one keeps its velocity and
    // leaves no trace in the feedback.
    Touch(*spear, *Tagged("Weapon"), {1000, 0});

    EXPECT_EQ(spear->Body()->Velocity(), (Vec2{1000, 0}));
    EXPECT_TRUE(feedback.calls.empty());
}

TEST_F(WeaponSpearContactTest, FireballsHeadsAndFlickerAreasOnlyReachTheEffect) {
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, false);
    // The throw itself has already recorded JudgeEffect, which would otherwise come first in the
    // list checked below.
    effect->calls.clear();
    TestRig target = Rig("Target", {0, 0, 0});

    Touch(*spear, *Tagged("Fireball", &target), {900, 0});
    Touch(*spear, *Tagged("WeaponHeadMage", &target), {900, 0});
    Touch(*spear, *Tagged("FlickerArea", &target), {900, 0});

    // Three contacts give two hook calls, so one of the three tags does not reach this hook
    // either.
    EXPECT_EQ(effect->calls, (std::vector<std::string>{"HitOther:none", "HitOther:none"}));
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_TRUE(feedback.calls.empty());
}

TEST_F(WeaponSpearContactTest, ProtectiveCoverShakesMediumAndLetsTheSpearFlyOn) {
    TestRig player = Rig("Player", {0, 0, 0}, true);
    WeaponSpear* spear = Throw(false, nullptr);

    Touch(*spear, *Tagged("ProtectiveCover", &player), {-900, 0});

    EXPECT_FALSE(spear->IsAttack());
    EXPECT_EQ(player.role->Hp(), RoleBase::DefaultHp);
    // The cover answers with a vibration alone: no HP is lost, no damage prompt appears and the
    // spear is not stopped.
    EXPECT_EQ(feedback.calls, std::vector<std::string>{"vibrate:Medium"});
}

// ---- severing ----

struct SeverCase {
    // Speed along x at the moment of contact, which decides whether the part comes off.
    float speed;
    bool severs;
};

class SpearSeverTest : public WeaponSpearContactTest, public testing::WithParamInterface<SeverCase> {};

TEST_P(SpearSeverTest, KillingHeadHitSeversTheHeadFromItsSpeedOn) {
    const SeverCase& c = GetParam();
    TestRig target = Rig("Target", {0, 0, 0});
    // Severing needs a killing hit, so the target is left with few enough HP for one blow.
    target.role->SetHp(10);
    WeaponSpear* spear = Throw(true, nullptr);
    engine::GameObject& head = target.head->GetGameObject();

    Touch(*spear, *target.head, {c.speed, 0});

    ASSERT_TRUE(target.role->IsDead);
    // The two outcomes reverse the parent relation: a severed head hangs on the spear, while a
    // spear that fails to sever hangs on the head.
    if (c.severs) {
        EXPECT_FALSE(target.headJoint->Enabled());
        EXPECT_EQ(head.Parent(), &spear->GetGameObject()) << "the spear carries the head away";
        // The spear leaves its container and becomes a root object, taking the head along as its
        // child.
        EXPECT_EQ(spear->GetGameObject().Parent(), nullptr);
        EXPECT_FALSE(spear->IsAttack());
        EXPECT_TRUE(spear->Body()->Simulated());
        // The spear's collider stays on, so it can still strike others, while the head's own
        // collider and body are switched off so that it just rides along.
        EXPECT_TRUE(spear->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
        EXPECT_FALSE(target.head->Enabled());
        EXPECT_FALSE(head.GetComponent<engine::Rigidbody2D>()->Simulated());
        // Cutting through costs speed: the spear goes on with its contact speed times
        // SeveredSpeedFactor.
        EXPECT_NEAR(spear->Body()->Velocity().x, c.speed * WeaponSpear::SeveredSpeedFactor, 1e-2);
    } else {
        EXPECT_TRUE(target.headJoint->Enabled());
        EXPECT_EQ(spear->GetGameObject().Parent(), &head);
        EXPECT_TRUE(spear->IsAttack());
        EXPECT_FALSE(spear->Body()->Simulated());
    }
}

// 1299 and 1300 sit on either side of the limit and show that 1300 itself already severs.
INSTANTIATE_TEST_SUITE_P(Speeds, SpearSeverTest,
                         testing::Values(SeverCase{1299, false}, SeverCase{1300, true},
                                         SeverCase{1800, true}));

TEST_F(WeaponSpearContactTest, SpearCarryingASeveredHeadDoesNotHitTheSameCharacterAgain) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(10);
    WeaponSpear* spear = Throw(true, nullptr);
    Touch(*spear, *target.head, {1500, 0});
    // Drops the calls made by the kill, so whatever appears afterwards comes from the second
    // contact.
    feedback.calls.clear();

    // The spear is still flying with a live collider, so the rest of the same body can touch it.
    // That contact must be skipped, or the dead character would be hit twice.
    Touch(*spear, *target.body, {1100, 0});

    EXPECT_TRUE(feedback.calls.empty());
    EXPECT_FALSE(spear->IsAttack());
}

TEST_F(WeaponSpearContactTest, EnemySpearNeverSevers) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(10);
    WeaponSpear* spear = Throw(false, nullptr);

    // Well above the 1300 that is enough for the player's spear, so speed is not what keeps the
    // head on.
    Touch(*spear, *target.head, {-2000, 0});

    EXPECT_TRUE(target.headJoint->Enabled());
    EXPECT_EQ(spear->GetGameObject().Parent(), &target.head->GetGameObject());
}

TEST_F(WeaponSpearContactTest, KillingLimbHitAtSpeedSeversTheLimbWithoutAHeadWound) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(10);
    WeaponSpear* spear = Throw(true, nullptr);

    Touch(*spear, *target.arm, {1600, 0});

    EXPECT_EQ(target.arm->GetGameObject().Parent(), &spear->GetGameObject());
    EXPECT_TRUE(target.headJoint->Enabled());
    // The head's wound object must not appear when it is the arm that was cut off.
    EXPECT_EQ(target.head->GetGameObject().FindChild("BloodHead"), nullptr);
}

// ---- the special-effect seam ----

TEST_F(WeaponSpearContactTest, EffectHooksRunInTheirOrderAroundAKill) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(10);
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, false);

    Touch(*spear, *target.body, {900, 0});

    // JudgeEffect comes with the throw and the rest with the contact: the damage is adjusted
    // first, then the hit is reported, and the death last. A change to this order alters what an
    // effect can rely on.
    EXPECT_EQ(effect->calls,
              (std::vector<std::string>{"JudgeEffect", "DamageChange", "HitEnemy", "HitEnemyDead"}));
}

TEST_F(WeaponSpearContactTest, EffectDamageChangeComesBeforeTheZoneRatio) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(1000);
    target.role->HurtRatio = {4, 1.5f, 1};
    TestEffect* effect = nullptr;
    // The last argument is the factor by which the effect changes the damage, here doubling the
    // player's 40.
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, false, 2);

    Touch(*spear, *target.body, {900, 0});

    EXPECT_EQ(target.role->Hp(), 1000 - 120) << "40 doubled is 80, times 1.5";
}

TEST_F(WeaponSpearContactTest, EnemySpearsHaveNoEffect) {
    TestRig target = Rig("Target", {0, 0, 0});
    WeaponSpear* spear = Throw(false, nullptr);
    // The effect sits on the spear's own object, so an empty call list means that enemy spears do
    // not use it even when it is there.
    auto* effect = spear->GetGameObject().AddComponent<TestEffect>();

    Touch(*spear, *target.body, {900, 0});

    EXPECT_TRUE(effect->calls.empty());
}

TEST_F(WeaponSpearContactTest, PiercingSpearHitsEachCharacterOnceAndNeverStops) {
    TestRig first = Rig("First", {0, 0, 0});
    TestRig second = Rig("Second", {300, 0, 0});
    // High enough that both characters survive, so each loss can be read in full.
    first.role->SetHp(1000);
    second.role->SetHp(1000);
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, true);
    ASSERT_TRUE(spear->IsThrough());
    engine::GameObject* parentBefore = spear->GetGameObject().Parent();

    Touch(*spear, *first.head, {1000, 0});
    // The first character has already been hit, so its trunk adds nothing. Otherwise it would lose
    // a further 40 * 2 = 80.
    Touch(*spear, *first.body, {1000, 0});
    Touch(*spear, *second.body, {1000, 0});

    // The head hit costs 40 * 4 = 160, and the second character's trunk hit 40 * 2 = 80.
    EXPECT_EQ(first.role->Hp(), 1000 - 160);
    EXPECT_EQ(second.role->Hp(), 1000 - 80);
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_EQ(spear->GetGameObject().Parent(), parentBefore);
    EXPECT_TRUE(spear->Body()->Simulated());
}

TEST_F(WeaponSpearContactTest, PiercingSpearKnocksHelmetsAwayWithoutBouncing) {
    TestRig target = Rig("Target", {0, 0, 0});
    engine::Collider2D* helmetCollider = nullptr;
    TestEquipment* helmet = Wear(target, "Helmet", helmetCollider);
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, true);
    // Kept for comparison, since an ordinary spear would have its gravity changed by the helmet.
    float gravity = spear->Body()->GravityScale();

    Touch(*spear, *helmetCollider, {1000, 0});

    EXPECT_EQ(helmet->blows.size(), 1u);
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_EQ(spear->Body()->Velocity(), (Vec2{1000, 0}));
    EXPECT_EQ(spear->Body()->GravityScale(), gravity);
}

TEST_F(WeaponSpearContactTest, PiercingSpearPassesThroughTheFloorPausingOneFrame) {
    TestRig target = Rig("Target", {0, 0, 0});
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, true);

    Touch(*spear, *target.floor, {1000, -500});

    EXPECT_FALSE(spear->IsAttack());
    EXPECT_FALSE(spear->Body()->Simulated());
    // The body is held still for a single frame, so after two it must be moving again.
    RunFrames(2);
    EXPECT_TRUE(spear->Body()->Simulated());
    EXPECT_NE(spear->GetGameObject().Parent(), &target.floor->GetGameObject());
}

// ---- the super boss ----

class SuperBossContactTest : public WeaponSpearContactTest {
protected:
    void SetUp() override {
        // Runs first because the scene and the container used below belong to the base fixture.
        WeaponSpearContactTest::SetUp();
        engine::GameObject* root = Scene().CreateObject("SuperBoss", container);
        boss = root->AddComponent<TestSuperBoss>();
        // The three zones differ by tag, and the tag decides the outcome: the first takes a head
        // hit, the second turns the spear away and the third takes an ordinary hit. They are
        // placed 100 units apart.
        weakness = Part<engine::BoxCollider2D>(root, "Weak", "SuperBossWeakness", {0, 0, 0}, false);
        armour = Part<engine::BoxCollider2D>(root, "Armour", "SuperBossProtect", {0, 100, 0}, false);
        belly = Part<engine::BoxCollider2D>(root, "Belly", "SuperBossBody", {0, -100, 0}, false);
    }

    TestSuperBoss* boss = nullptr;
    engine::Collider2D* weakness = nullptr;
    engine::Collider2D* armour = nullptr;
    engine::Collider2D* belly = nullptr;
};

TEST_F(SuperBossContactTest, WeakSpotTakesAHeadHitAndTheSpearSticksForTwoSeconds) {
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, false);

    Touch(*spear, *weakness, {1000, 0});

    ASSERT_EQ(boss->hits.size(), 1u);
    EXPECT_EQ(boss->hits[0].damage, 40);
    EXPECT_TRUE(boss->hits[0].isHead);
    // The boss is handed 40 but reports 20 as taken, and both the prompt and the effect hook use
    // the reported figure.
    EXPECT_TRUE(feedback.Has("hp:20:headshot")) << "the prompt shows what the boss took";
    EXPECT_TRUE(feedback.Has("headshot-reaction"));
    EXPECT_EQ(effect->calls.back(), "HitSuperBoss:20");
    EXPECT_EQ(spear->GetGameObject().Parent(), &weakness->GetGameObject());
    EXPECT_FALSE(spear->Body()->Simulated());

    // Watches the spear without keeping it alive, so it turns false when the spear is removed.
    engine::Ref<engine::GameObject> stuck = &spear->GetGameObject();
    // Checks on both sides of the limit: 0.1 seconds before the lifetime ends the spear is still
    // there, and 0.2 seconds later, 0.1 past the end, it is gone.
    RunGameSeconds(WeaponSpear::SuperBossStuckLifetime - 0.1);
    EXPECT_TRUE(stuck);
    RunGameSeconds(0.2);
    EXPECT_FALSE(stuck);
}

TEST_F(SuperBossContactTest, ArmourDropsTheSpearAndCallsTheProtectHook) {
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, false);

    Touch(*spear, *armour, {1000, 0});

    EXPECT_TRUE(boss->hits.empty());
    EXPECT_TRUE(spear->IsAttack());
    EXPECT_FALSE(spear->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
    // The general hook runs before the one for the armour, and no hit on the boss is reported.
    EXPECT_EQ(effect->calls,
              (std::vector<std::string>{"JudgeEffect", "HitOther:none", "HitSuperBossProtect"}));
    // A spark without the heavy vibration that helmets and shields give.
    EXPECT_EQ(feedback.calls, std::vector<std::string>{"spark"});
}

TEST_F(SuperBossContactTest, PiercingSpearHitsTheBossOnceAndPassesItsArmour) {
    TestEffect* effect = nullptr;
    WeaponSpear* spear = ThrowWithEffect(nullptr, effect, true);

    Touch(*spear, *belly, {1000, 0});
    Touch(*spear, *weakness, {1000, 0});
    Touch(*spear, *armour, {1000, 0});

    ASSERT_EQ(boss->hits.size(), 1u);
    // The recorded hit is the first one, on the belly. The later contact with the weak spot is
    // dropped, though it would have counted as a head hit.
    EXPECT_FALSE(boss->hits[0].isHead);
    EXPECT_FALSE(spear->IsAttack());
    // Armour switches off an ordinary spear's collider, but a piercing spear keeps its own and
    // flies on.
    EXPECT_TRUE(spear->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
    EXPECT_TRUE(feedback.Has("audio:WeaponHitBody"));
}

TEST_F(SuperBossContactTest, NothingHappensWhileTheLevelIsNotRunningButTheFlightIsOver) {
    feedback.running = false;
    WeaponSpear* spear = Throw(true, nullptr);

    Touch(*spear, *weakness, {1000, 0});

    EXPECT_TRUE(boss->hits.empty());
    // The spear is spent even though the boss takes nothing, so it cannot strike later if the
    // level starts running again.
    EXPECT_TRUE(spear->IsAttack());
    EXPECT_TRUE(feedback.calls.empty());
}

} // namespace
