/*
 * Tests what a headshot-charged throw does for weapons 13 and 14: the first flies as a piercing
 * beam with a picture of its own, the second releases a fire wave where it strikes. The charge
 * lives on the player's controller, so a charged throw equips the weapon, makes the headshot and
 * only then creates the spear, which spends the charge. Beam tests let physics and game time carry
 * the spear into its targets, while the spear tests of weapon 14 hand it a contact directly. The
 * wave tests skip the spear and instantiate the wave's template. Results are read from HP,
 * recorded feedback calls and objects found by name.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/roles/PlayerControl.h"
#include "game/weapons/WeaponEffect13.h"
#include "game/weapons/WeaponEffect13Special.h"
#include "game/weapons/WeaponEffect14.h"
#include "game/weapons/WeaponEffect14Special.h"
#include "game/weapons/WeaponEffect2Poison.h"
#include "game/weapons/WeaponFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Counts the contacts a collider's object is told of.
class WaveContactCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider2D& /*other*/) override { ++enters; }
    void OnTriggerExit(engine::Collider2D& /*other*/) override { ++exits; }
    // The counter goes on a trunk's object, so contacts of the head and arm, which are objects of
    // their own, are not counted.
    int enters = 0;
    int exits = 0;
};

// The player's character as the charged throws see it: its body and its controller, holding no weapon.
class WeaponEffectChargedTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // Under the container like the fighters, but positioned in world units, well below the
        // line y = 0 along which most throws fly.
        engine::GameObject* root = _engine->GetScene().CreateObject("Player", container);
        root->GetTransform().SetPosition({-400, -500, 0});
        playerRole = root->AddComponent<TestRole>();
        playerRole->IsPlayer = true;
        player = root->AddComponent<PlayerControl>();
        RunFrames(1);
    }

    // The equipped weapon, charged by a headshot, thrown from the left along +x at height y.
    WeaponSpear* ThrowCharged(int weaponId, float y = 0) {
        // The order matters: the weapon must be equipped when the headshot comes, and the charge
        // must be there when the spear is created, since it is spent at the throw.
        player->SetWeapon(weaponId);
        player->MakeHeadShot();
        return ThrowFrom(weaponId, y);
    }

    WeaponSpear* ThrowFrom(int weaponId, float y) {
        // Unlike the fixture's Throw, no physics step follows, so the caller gets the spear still
        // at its launch pose and can measure the first step itself.
        engine::GameObject* obj = Weapons().CreateSpear(*Hand({-600, y}), 50000, true, playerRole, weaponId);
        return obj != nullptr ? obj->GetComponent<WeaponSpear>() : nullptr;
    }

    // Looks at direct children only, or at the scene's roots when parent is null, and returns the
    // first match or null. Beam pictures are looked up under the container, fire waves among the
    // roots.
    engine::GameObject* Named(const engine::GameObject* parent, const std::string& name) const {
        const auto& objects = parent != nullptr ? parent->Children() : _engine->GetScene().Roots();
        auto found = std::find_if(objects.begin(), objects.end(),
                                  [&name](const engine::GameObject* obj) { return obj->Name() == name; });
        return found != objects.end() ? *found : nullptr;
    }

    TestRole* playerRole = nullptr;
    PlayerControl* player = nullptr;
};

// ---- the laser of weapon 13 ----

TEST_F(WeaponEffectChargedTest, AChargedThrowOfWeapon13IsAStraightPiercingBeamAndUsesTheCharge) {
    WeaponSpear* spear = ThrowCharged(13);
    ASSERT_NE(spear, nullptr);
    engine::GameObject& obj = spear->GetGameObject();

    // The throw has taken the charge, so a second throw would need another headshot.
    EXPECT_FALSE(player->IsTriggerEffect13);
    EXPECT_TRUE(obj.GetComponent<WeaponEffect13>()->IsEffect());
    EXPECT_TRUE(spear->IsThrough());
    EXPECT_EQ(obj.Layer(), engine::Layers::NameToLayer(WeaponEffect13::Layer));
    // Gravity is zero both in the spear's stored default and on its body now, which keeps the beam
    // level.
    EXPECT_EQ(spear->DefaultGS(), 0);
    EXPECT_EQ(spear->Body()->GravityScale(), 0);
    auto* box = obj.GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box->Size(), WeaponEffect13::ColliderSize);
    EXPECT_EQ(box->Offset(), WeaponEffect13::ColliderOffset);
    // The spear's own sprite and trail are switched off because the beam is shown by a separate
    // picture object.
    EXPECT_FALSE(obj.GetChild(0)->GetComponent<engine::SpriteRenderer>()->Enabled());
    EXPECT_FALSE(obj.GetChild(1)->GetComponent<engine::TrailRenderer>()->Enabled());
}

// The speed asked for is far beyond a step: the physics moves the beam by its own cap per step, and every
// figure stays finite.
TEST_F(WeaponEffectChargedTest, TheBeamsHugeSpeedIsCappedByThePhysics) {
    WeaponSpear* spear = ThrowCharged(13);
    const Vec3 start = spear->GetTransform().Position();
    Step();
    const Vec3 after = spear->GetTransform().Position();
    const Vec2 velocity = spear->Body()->Velocity();
    EXPECT_TRUE(velocity.IsFinite());
    EXPECT_TRUE(after.XY().IsFinite());
    // Box2D's limit: 2 m (200 units) a step, straight along the aim.
    EXPECT_GT(after.x - start.x, 150);
    // The half unit above 200 is tolerance for rounding.
    EXPECT_LE(after.x - start.x, 200.5f);
    EXPECT_NEAR(after.y, start.y, 1e-2);
    // The same cap expressed as a speed: the longest move of one step divided by the step's
    // length.
    EXPECT_LE(velocity.Length(), 200.5f / engine::Ballistics::StepSeconds);
}

TEST_F(WeaponEffectChargedTest, TheBeamStrikesEveryoneInItsLineOnceAndIsGoneAfterItsFlight) {
    // Both bodies stand on the beam's line y = 0, 400 and 750 units from the hand at x = -600.
    // Their 10000 HP keeps them alive, so the second hit cannot depend on the first enemy falling.
    TestRig first = Rig("First", {-200, 0, 0});
    TestRig second = Rig("Second", {150, 0, 0});
    first.role->SetHp(10000);
    second.role->SetHp(10000);
    auto* counter = first.body->GetGameObject().AddComponent<WaveContactCounter>();
    WeaponSpear* spear = ThrowCharged(13);
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    const engine::Ref<engine::GameObject> beam(&spear->GetGameObject());

    RunFrames(10);

    EXPECT_LT(first.role->Hp(), 10000);
    EXPECT_LT(second.role->Hp(), 10000);
    // Two entries for two characters with several colliders apiece: a character already struck
    // through one part is not hurt again through another.
    EXPECT_EQ(feedback.Matching("hp:").size(), 2u);
    EXPECT_LE(counter->enters, 1);
    EXPECT_TRUE(beam);
    // Added on top of the ten frames already run, so the flight time has certainly passed.
    RunGameSeconds(WeaponEffect13::FlightSeconds);
    EXPECT_FALSE(beam);
}

TEST_F(WeaponEffectChargedTest, TheBeamPictureShootsOutFadesAndGoes) {
    WeaponSpear* spear = ThrowCharged(13);
    engine::GameObject* picture = Named(container, WeaponEffect13::BeamTemplate);
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->GetTransform().LocalPosition().x, spear->GetTransform().LocalPosition().x, 1e-3);
    // The picture starts with no width at the spear's position and stretches along x.
    EXPECT_EQ(picture->GetTransform().LocalScale().x, 0);
    const engine::Ref<engine::GameObject> alive(picture);
    auto* sprite = picture->GetComponentInChildren<engine::SpriteRenderer>();

    RunGameSeconds(WeaponEffect13Special::GrowSeconds + 0.05);
    EXPECT_FLOAT_EQ(picture->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1);
    // Lands about halfway through the fade, a little late because of the 0.05 s already spent,
    // hence the wide band from 0.1 to 0.9 for the alpha.
    RunGameSeconds(WeaponEffect13Special::FadeDelay + WeaponEffect13Special::FadeSeconds / 2);
    EXPECT_LT(sprite->Alpha(), 0.9f);
    EXPECT_GT(sprite->Alpha(), 0.1f);
    RunGameSeconds(WeaponEffect13Special::FadeSeconds);
    EXPECT_FALSE(alive);
}

TEST_F(WeaponEffectChargedTest, AnUnchargedThrowOfWeapon13FliesAsASpear) {
    // The weapon is equipped but no headshot is made, so the same factory call yields an ordinary
    // spear that falls and does not pierce.
    player->SetWeapon(13);
    WeaponSpear* spear = ThrowFrom(13, 0);
    EXPECT_FALSE(spear->GetGameObject().GetComponent<WeaponEffect13>()->IsEffect());
    EXPECT_FALSE(spear->IsThrough());
    EXPECT_GT(spear->DefaultGS(), 0);
    EXPECT_EQ(Named(container, WeaponEffect13::BeamTemplate), nullptr);
}

// ---- the fire wave of weapon 14 ----

TEST_F(WeaponEffectChargedTest, AChargedThrowOfWeapon14SendsAFireWaveFromWhereItStrikes) {
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(10000);
    WeaponSpear* spear = ThrowCharged(14);
    auto* effect = spear->GetGameObject().GetComponent<WeaponEffect14>();
    EXPECT_TRUE(effect->IsEffect());
    EXPECT_FALSE(player->IsTriggerSpecialEffect);
    ASSERT_TRUE(effect->EffectHasObj);
    EXPECT_TRUE(effect->EffectHasObj->ActiveSelf());
    // Puts the launch step behind the spear before its pose is set by hand.
    Step();
    spear->GetTransform().SetEulerZ(-20);

    // This velocity points about 18.4 degrees downward, not 20, so a wave turned by exactly -20
    // has taken the spear's own angle and not its direction of travel.
    Touch(*spear, *target.arm, {900, -300});

    // Null searches the roots: the wave does not hang under the container and so is not shrunk by
    // its scale of 0.5.
    engine::GameObject* wave = Named(nullptr, effect->EffectTemplate);
    ASSERT_NE(wave, nullptr);
    // DeltaAngle compares around the circle, so an angle reported as 340 still matches -20.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(wave->GetTransform().EulerZ(), -20), 0, 1e-3);
    EXPECT_TRUE(feedback.Has("vibrate:Heavy"));
    // The marker on the spear goes out once the wave has been released.
    EXPECT_FALSE(effect->EffectHasObj->ActiveSelf());
    const engine::Ref<engine::GameObject> alive(wave);
    RunGameSeconds(WeaponEffect14::WaveLifetime + 0.05);
    EXPECT_FALSE(alive);
}

TEST_F(WeaponEffectChargedTest, AnUnchargedThrowOfWeapon14MakesNoWave) {
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(10000);
    player->SetWeapon(14);
    WeaponSpear* spear = ThrowFrom(14, 0);
    auto* effect = spear->GetGameObject().GetComponent<WeaponEffect14>();
    EXPECT_FALSE(effect->IsEffect());
    Touch(*spear, *target.arm, {900, 0});
    EXPECT_EQ(Named(nullptr, effect->EffectTemplate), nullptr);
}

// Places waves directly, without a spear, so a test chooses where and when the burning starts.
class FireWaveTest : public WeaponEffectChargedTest {
protected:
    WeaponEffect14Special* Wave(Vec3 at) {
        engine::GameObject* obj =
            ResArchiveManager::Instance()->InstantiateTemplate("WeaponEffect14Wave", nullptr);
        obj->GetTransform().SetPosition(at);
        return obj->GetComponent<WeaponEffect14Special>();
    }

    // A super boss at (100, 0) with one part of each tag, side by side.
    TestSuperBoss* SuperBoss(std::initializer_list<const char*> tags) {
        engine::GameObject* root = _engine->GetScene().CreateObject("Boss", container);
        root->GetTransform().SetPosition({100, 0, 0});
        auto* boss = root->AddComponent<TestSuperBoss>();
        float x = 0;
        for (const char* tag : tags) {
            // Offsets are local and the container halves them: three tags give parts centred at
            // world x = 100, 130 and 160, each 20 wide.
            Part<engine::BoxCollider2D>(root, tag, tag, {x, 0, 0}, true)->SetSize({40, 40});
            x += 60;
        }
        return boss;
    }
};

TEST_F(FireWaveTest, TheWaveGrowsFromNothingAlongItsLineAndStopsBurningOnceGrown) {
    WeaponEffect14Special* wave = Wave({0, 0, 0});
    engine::Transform& pose = wave->GetTransform();
    EXPECT_EQ(pose.LocalScale(), WeaponEffect14Special::StartScale);
    RunGameSeconds(WeaponEffect14Special::GrowSeconds / 2);
    // Width grows evenly from zero, so half the time gives half the full width; the tolerance
    // covers the frame on which the run ends.
    EXPECT_NEAR(pose.LocalScale().x, WeaponEffect14Special::FullScale.x / 2, 0.5f);
    EXPECT_NEAR(pose.LocalScale().y, 1.25f, 0.03f);
    EXPECT_TRUE(wave->IsSpreading());
    RunGameSeconds(WeaponEffect14Special::GrowSeconds / 2 + 0.05);
    EXPECT_EQ(pose.LocalScale(), WeaponEffect14Special::FullScale);
    EXPECT_FALSE(wave->IsSpreading());
    // With the collider off, the wave can no longer start a contact, although its object is still
    // there.
    EXPECT_FALSE(wave->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
}

// The wave's box is rebuilt every frame while it grows from a zero width: what it touches is entered once
// and never left meanwhile, and hurt once.
TEST_F(FireWaveTest, EachEnemyInTheWaveIsBurntOnceWhileItGrows) {
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(1000);
    auto* counter = target.body->GetGameObject().AddComponent<WaveContactCounter>();
    TestRig friendOfWave = Rig("Ally", {10, 0, 0}, true);
    friendOfWave.role->SetHp(1000);
    // The trunk is 60 wide at half scale, so its left edge is at x = 85. The wave starts at 80,
    // just short of it, and has to grow to touch it.
    Wave(target.body->GetTransform().Position() - Vec3{20, 0, 0});

    // Contacts are counted shortly before growth ends, because switching the collider off
    // afterwards could end the contact and add an exit.
    RunGameSeconds(WeaponEffect14Special::GrowSeconds - 0.05);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 0);
    RunGameSeconds(0.1);

    // An exact figure: the burning left on the enemy must not have ticked yet, only the wave
    // itself has hurt.
    EXPECT_EQ(target.role->Hp(), 1000 - WeaponEffect14Special::WaveDamage);
    EXPECT_EQ(friendOfWave.role->Hp(), 1000);
    EXPECT_EQ(feedback.Count("hp:" + std::to_string(WeaponEffect14Special::WaveDamage)), 1);
}

TEST_F(FireWaveTest, TheWaveLeavesTheEnemyBurningOnItsHead) {
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(1000);
    Wave(target.body->GetTransform().Position() - Vec3{20, 0, 0});
    RunGameSeconds(WeaponEffect14Special::GrowSeconds);
    EXPECT_NE(target.head->GetGameObject().GetComponentInChildren<WeaponEffect2Poison>(), nullptr);
    // Read after the wave's own damage, so the difference below is the burning alone.
    const int afterWave = target.role->Hp();

    // A window of one tick's length holds one tick, whenever during the growth the burning began.
    RunGameSeconds(WeaponEffect2Poison::TickSeconds);

    EXPECT_EQ(target.role->Hp(), afterWave - WeaponEffect2Poison::RoleDamage);
}

TEST_F(FireWaveTest, AnEnemyReachedAfterTheWaveHasGrownIsSpared) {
    WeaponEffect14Special* wave = Wave({0, 0, 0});
    RunGameSeconds(WeaponEffect14Special::GrowSeconds + 0.05);
    TestRig late = Rig("Late", {200, 0, 0});
    late.role->SetHp(1000);
    RunFrames(5);
    EXPECT_FALSE(wave->IsSpreading());
    EXPECT_EQ(late.role->Hp(), 1000);
}

TEST_F(FireWaveTest, AKillByTheWavePaysABodyKillAndCountsADefeat) {
    TestRig target = Rig("Target", {100, 0, 0});
    // HP equal to the damage leaves exactly zero, which has to count as a kill.
    target.role->SetHp(WeaponEffect14Special::WaveDamage);
    const int gold = DataManager::Instance().Gold();
    const int defeats = DataManager::Instance().EnemyCountDefeat();
    Wave(target.body->GetTransform().Position() - Vec3{20, 0, 0});

    RunGameSeconds(WeaponEffect14Special::GrowSeconds);

    EXPECT_TRUE(target.role->IsDead);
    // The plain "dead" entry means the kill is credited to the player; otherwise the recorder
    // writes "dead:notByPlayer".
    EXPECT_EQ(feedback.Count("dead"), 1);
    EXPECT_GT(DataManager::Instance().Gold(), gold);
    EXPECT_EQ(DataManager::Instance().EnemyCountDefeat(), defeats + 1);
}

TEST_F(FireWaveTest, OutsideARunningLevelTheWaveHurtsNobody) {
    // The recorder answers IsLevelRunning with this flag, and the wave must ask it before hurting.
    feedback.running = false;
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(1000);
    Wave(target.body->GetTransform().Position() - Vec3{20, 0, 0});
    RunGameSeconds(WeaponEffect14Special::GrowSeconds);
    EXPECT_EQ(target.role->Hp(), 1000);
}

TEST_F(FireWaveTest, TheSuperBossIsBurntOnceWhateverPartsTheWaveReaches) {
    TestSuperBoss* boss = SuperBoss({"SuperBossBody", "SuperBossWeakness", "SuperBossProtect"});
    Wave({60, 0, 0});

    RunGameSeconds(WeaponEffect14Special::GrowSeconds);

    // Three parts lie in the wave's path but the boss takes one blow. The assertion also guards
    // the index used next.
    ASSERT_EQ(boss->hits.size(), 1u);
    EXPECT_EQ(boss->hits[0].damage, WeaponEffect14Special::SuperBossDamage);
    // The number shown is the damage dealt, not the half that the test boss returns from Hit.
    EXPECT_TRUE(feedback.Has("hp:" + std::to_string(WeaponEffect14Special::SuperBossDamage)));
    EXPECT_NE(boss->GetGameObject().GetComponentInChildren<WeaponEffect2Poison>(), nullptr);
    RunGameSeconds(WeaponEffect2Poison::TickSeconds + 0.05);
    ASSERT_EQ(boss->hits.size(), 2u);
    EXPECT_EQ(boss->hits[1].damage, WeaponEffect2Poison::SuperBossDamage);
}

TEST_F(FireWaveTest, TheSuperBossesArmourAloneKeepsTheWaveOff) {
    // Without a body or weak spot in reach, touching armour must not pass any damage on to the
    // boss.
    TestSuperBoss* boss = SuperBoss({"SuperBossProtect"});
    Wave({60, 0, 0});
    RunGameSeconds(WeaponEffect14Special::GrowSeconds);
    EXPECT_TRUE(boss->hits.empty());
}

} // namespace
