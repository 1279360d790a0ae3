/*
 * Checks the life of a worn item from being put on, through absorbing hits, to flying off and
 * being removed, for helmets, shields and the hoop, and then the two controls that dress enemies
 * and the player. A test builds a Wearer on the fixture's rig, makes an item on one of its points,
 * lets a frame run and strikes it with HitFly or a real spear. The results are read from the
 * wearer's control and head collider, from the item's parent and body, and from the counted camera
 * shakes. Enemy helmets and shields leave inside a separate holder object, while the player's
 * items and the hoop fly on their own body, so the checks after a break depend on whose item it
 * was.
 */
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/RoleFeedback.h"
#include "game/weapons/EnemyEquipmentControl.h"
#include "game/weapons/Helmet.h"
#include "game/weapons/PlayerEquipmentControl.h"
#include "game/weapons/QianKunHoop.h"
#include "game/weapons/QianKunHoopBig.h"
#include "game/weapons/Shield.h"
#include "game/weapons/WeaponFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Counts the camera shakes; the rest of what a body reports is not watched here.
class ShakeCounter : public RoleFeedback {
public:
    void PlayAudio(AudioPlayType /*type*/) override {}
    // Small shakes are left out of the count, so the tests can read it as the number of items
    // knocked off.
    void CameraShake(bool isSmall) override { shakes += isSmall ? 0 : 1; }
    void CreateHpChange(Vec3 /*position*/, int /*amount*/, bool /*isShowTag*/, bool /*isAdd*/) override {}
    void CreateRecover(engine::GameObject& /*parent*/) override {}
    void CreateEnemyDeadSoul(Vec3 /*position*/) override {}
    // Returns null, as no effect object is created here.
    engine::GameObject* CreateEnemyAngryEffect(engine::GameObject& /*parent*/) override { return nullptr; }
    void CreateBloodHeadBroken(engine::GameObject& /*parent*/) override {}
    void ChangeBossHp(float /*ratio*/) override {}
    void GiveGold(RoleBase& /*role*/, float /*ratio*/) override {}
    void AddHitEnemyDamage(int /*damage*/) override {}
    int shakes = 0;
};

// A test rig with the attachment points of the humanoid: a helmet point on the head (so the head is the
// helmet's grandparent) and a shield point in front of the trunk.
class EquipmentTest : public WeaponFixture {
protected:
    // Only the role feedback goes to the counter. Sparks are still read from the fixture's own
    // feedback, as the spear test does.
    void SetUp() override {
        WeaponFixture::SetUp();
        RoleFeedback::Install(shakes);
    }

    // The points are plain pointers into the rig's objects and must not be used once the rig's
    // root is destroyed.
    struct Wearer {
        TestRig rig;
        engine::GameObject* helmetPoint = nullptr;
        engine::GameObject* shieldPoint = nullptr;
    };

    // The helmet point hangs under the head and the shield point under the root, so destroying the
    // root takes both, along with anything still worn on them.
    Wearer Character(const char* name, Vec3 position, bool isPlayer) {
        Wearer w{Rig(name, position, isPlayer)};
        w.helmetPoint = Scene().CreateObject("HelmetPoint", &w.rig.head->GetGameObject());
        w.shieldPoint = Scene().CreateObject("ShieldPoint", w.rig.root);
        w.shieldPoint->GetTransform().SetLocalPosition({-70, 10, 0});
        return w;
    }

    // The side is passed twice, as a flag and as a name, and the two must agree. hits is how many
    // blows the item takes, the last of which knocks it off.
    static EquipmentBase* WearHelmet(Wearer& w, int id, int hits, bool isPlayer) {
        return EquipmentBase::Make(EquipmentResManager::Instance().GetHelmet(id), w.helmetPoint, hits,
                                   isPlayer, isPlayer ? "Player" : "Enemy");
    }
    static EquipmentBase* WearShield(Wearer& w, int id, int hits, bool isPlayer) {
        return EquipmentBase::Make(EquipmentResManager::Instance().GetShield(id), w.shieldPoint, hits,
                                   isPlayer, isPlayer ? "Player" : "Enemy");
    }

    // Finds the body that really moves after a break: the item's own for the player, the holder's
    // for an enemy. Call it only once the item is off, because until then an enemy item's parent
    // is the point it is worn on.
    static engine::Rigidbody2D* FlyingBody(EquipmentBase& item, bool isPlayer) {
        engine::GameObject& flying = isPlayer ? item.GetGameObject() : *item.GetGameObject().Parent();
        return flying.GetComponent<engine::Rigidbody2D>();
    }

    ShakeCounter shakes;
};

// With three hits the first two are absorbed and the third removes the helmet. Head and helmet
// colliders swap over at that moment, so exactly one of them can be struck at a time.
TEST_F(EquipmentTest, PlayersHelmetCoversTheHeadForTwoHitsAndFliesOffOnTheThird) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    EquipmentBase* helmet = WearHelmet(w, 3, 3, true);
    ASSERT_NE(helmet, nullptr);
    auto* helmetCollider = helmet->GetGameObject().GetComponent<engine::Collider2D>();
    RunFrames(1);
    EXPECT_TRUE(helmetCollider->Enabled());
    EXPECT_FALSE(w.rig.head->Enabled()) << "projectiles meet the helmet instead of the head";

    // The flinch count has to equal the number of blows so far, which rules out both a missed
    // flinch and a doubled one.
    for (int hit = 1; hit <= 2; ++hit) {
        helmet->HitFly({-1200, -100});
        EXPECT_EQ(w.rig.control->hitActions, hit) << "each absorbed hit makes the wearer flinch";
        EXPECT_FALSE(helmet->IsDestroy());
        EXPECT_FALSE(w.rig.head->Enabled());
        EXPECT_EQ(helmet->GetGameObject().Parent(), w.helmetPoint);
    }
    EXPECT_EQ(shakes.shakes, 0);

    helmet->HitFly({-1200, -100});
    EXPECT_TRUE(helmet->IsDestroy());
    // Still 2 after three blows: the final one takes the helmet and adds no flinch.
    EXPECT_EQ(w.rig.control->hitActions, 2) << "the last hit knocks it off instead";
    EXPECT_TRUE(w.rig.head->Enabled());
    EXPECT_FALSE(helmetCollider->Enabled());
    // Once under the container, the helmet no longer follows the animated head and its own body
    // can move it.
    EXPECT_EQ(helmet->GetGameObject().Parent(), container) << "it leaves the skeleton";
    EXPECT_EQ(shakes.shakes, 1);
    engine::Rigidbody2D* body = FlyingBody(*helmet, true);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->Mass(), EquipmentBase::FlyMass);
}

TEST_F(EquipmentTest, AFlyingPieceFallsAndSpinsAndIsGoneAfterFiveSeconds) {
    for (bool isPlayer : {true, false}) {
        Wearer w = Character(isPlayer ? "Player" : "Enemy", {0, 0, 0}, isPlayer);
        EquipmentBase* helmet = WearHelmet(w, 2, 1, isPlayer);
        ASSERT_NE(helmet, nullptr);
        RunFrames(1);
        engine::Ref<engine::GameObject> item(&helmet->GetGameObject());
        helmet->HitFly({-1200, -300});
        engine::Rigidbody2D* body = FlyingBody(*helmet, isPlayer);
        ASSERT_NE(body, nullptr);
        // Item and flying object are held separately: for the player they are the same object, for
        // an enemy the second is the holder, and both must disappear.
        engine::Ref<engine::GameObject> flying(&body->GetGameObject());
        Vec3 start = flying->GetTransform().Position();
        float startAngle = flying->GetTransform().EulerZ();
        RunGameSeconds(1.0);
        // An enemy's helmet is thrown upwards first, so the drop is measured after a full second,
        // when it has to be 100 units below its start.
        EXPECT_LT(flying->GetTransform().Position().y, start.y - 100) << (isPlayer ? "player" : "enemy");
        // DeltaAngle gives the shortest turn between two angles, so crossing 360 does no harm:
        // from 350 to 5 degrees counts as 15, not as 345.
        EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(startAngle, flying->GetTransform().EulerZ())), 10)
            << "it spins";
        RunGameSeconds(4.1);
        EXPECT_FALSE(flying) << "gone 5 s after the break";
        EXPECT_FALSE(item);
    }
}

TEST_F(EquipmentTest, EnemysHelmetGoesIntoAHolderAndFliesUpOnTheFirstHit) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    // The enemy is mirrored on purpose. The holder must still come out with scale 1 and no
    // rotation, so the flip of the wearer does not carry over into the flight.
    w.rig.root->GetTransform().SetLocalScale({-1, 1, 1});
    EquipmentBase* helmet = WearHelmet(w, 5, 1, false);
    ASSERT_NE(helmet, nullptr);
    RunFrames(1);
    // Noted before the blow, to show that moving the helmet into the holder does not make it jump
    // in the world.
    Vec3 at = helmet->GetTransform().Position();
    helmet->HitFly({1500, -200});
    EXPECT_TRUE(helmet->IsDestroy());
    EXPECT_TRUE(w.rig.head->Enabled());
    engine::GameObject* holder = helmet->GetGameObject().Parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "HelmetFly");
    EXPECT_FLOAT_EQ(holder->GetTransform().LocalEulerZ(), 0);
    EXPECT_EQ(holder->GetTransform().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_NEAR(Vec3::Distance(holder->GetTransform().Position(), at), 0, 0.01f);
    EXPECT_NEAR(Vec3::Distance(helmet->GetTransform().Position(), at), 0, 0.01f)
        << "the item stays put in it";
    Step();
    // The blow itself points slightly down (y is -200), so an upward speed can only come from the
    // way an enemy's helmet is thrown.
    EXPECT_GT(FlyingBody(*helmet, false)->Velocity().y, 0) << "an enemy's helmet is thrown upwards";
    EXPECT_GT(FlyingBody(*helmet, false)->Velocity().x, 0) << "along the blow";
}

// The fixed seed gives the same draws on each run. Of 400 enemies about 80 should be stunned, and
// the tolerance accepts a share from 0.15 to 0.25.
TEST_F(EquipmentTest, AboutOneEnemyInFiveIsStunnedWhenItsHelmetIsKnockedOff) {
    engine::Random::Shared().Seed(7);
    constexpr int Count = 400;
    int stunned = 0;
    for (int i = 0; i < Count; ++i) {
        Wearer w = Character("Enemy", {0, 0, 0}, false);
        EquipmentBase* helmet = WearHelmet(w, 1, 1, false);
        helmet->HitFly({1500, 0});
        stunned += w.rig.control->IsStunned() ? 1 : 0;
        engine::Destroy(w.rig.root);
        // The holder has left the rig, so destroying the root does not reach it. Without this line
        // the helmets of earlier rounds would stay in the scene.
        engine::Destroy(helmet->GetGameObject().Parent());
        RunFrames(1);
    }
    EXPECT_NEAR(stunned / double(Count), 0.2, 0.05);
}

// Forty rounds make a lucky pass unlikely: at one in five, the chance that no living enemy would
// be stunned is about 0.8 to the power of 40, or 1 in 7500.
TEST_F(EquipmentTest, ADeadEnemysHelmetFliesOffWithoutStunningIt) {
    engine::Random::Shared().Seed(7);
    for (int i = 0; i < 40; ++i) {
        Wearer w = Character("Enemy", {0, 0, 0}, false);
        EquipmentBase* helmet = WearHelmet(w, 1, 1, false);
        w.rig.role->IsDead = true;
        helmet->HitFly({1500, 0});
        EXPECT_TRUE(helmet->IsDestroy());
        EXPECT_FALSE(w.rig.control->IsStunned());
        engine::Destroy(w.rig.root);
        engine::Destroy(helmet->GetGameObject().Parent());
        RunFrames(1);
    }
}

// A shield differs from a helmet in that HitFly never makes the wearer flinch. It reports its
// break through the callback, exactly once and only on the last hit.
TEST_F(EquipmentTest, AShieldWithTwoHitsIgnoresTheFirstAndBreaksOnTheSecond) {
    for (bool isPlayer : {true, false}) {
        Wearer w = Character("Wearer", {0, 0, 0}, isPlayer);
        EquipmentBase* shield = WearShield(w, 2, 2, isPlayer);
        ASSERT_NE(shield, nullptr);
        int broken = 0;
        shield->SetCallback(EquipmentBase::Callback([&broken] { ++broken; }));
        RunFrames(1);
        // The counter runs on through both rounds, so the round compares with its value at the
        // start instead of with zero.
        int shakesBefore = shakes.shakes;
        shield->HitFly({-900, 0});
        EXPECT_FALSE(shield->IsDestroy());
        EXPECT_EQ(w.rig.control->hitActions, 0) << "the projectile plays the flinch itself";
        EXPECT_EQ(shield->GetGameObject().Parent(), w.shieldPoint);
        EXPECT_EQ(broken, 0);
        shield->HitFly({-900, 0});
        EXPECT_TRUE(shield->IsDestroy());
        EXPECT_FALSE(shield->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
        EXPECT_EQ(broken, 1) << "the wearer is told";
        EXPECT_EQ(shakes.shakes, shakesBefore + 1);
        // The parent tells the two ways of leaving apart: the player's shield goes straight under
        // the common container, the enemy's into a holder made for it.
        EXPECT_EQ(shield->GetGameObject().Parent()->Name(), isPlayer ? "PlayerParent" : "ShieldFly");
    }
}

// The whole path with a real projectile: the spear meets the shield, breaks it, sticks in it and
// costs the wearer no health. The flinch comes from the spear here, since the shield plays none
// itself.
TEST_F(EquipmentTest, AnEnemySpearBreaksThePlayersShieldWithOneHitLeftBeforeItReachesTheBody) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    // The spear comes from the right, at x 320, so the shield is moved to x 140 to stand between
    // it and the body.
    w.shieldPoint->GetTransform().SetLocalPosition({140, 0, 0});
    EquipmentBase* shield = WearShield(w, 1, 1, true);
    ASSERT_NE(shield, nullptr);
    w.rig.role->SetHp(300);
    RunFrames(1);
    engine::GameObject* obj = Weapons().CreateSpear(*Hand({320, 20, 0}, 180), 80000, false, nullptr, -1);
    ASSERT_NE(obj, nullptr);
    engine::Ref<engine::GameObject> spear(obj);
    // Stops in the frame of the break, or after half a second of game time. If the spear misses,
    // the check below fails instead of the loop hanging.
    for (int frame = 0; frame < 30 && !shield->IsDestroy(); ++frame) {
        RunFrames(1);
    }
    EXPECT_TRUE(shield->IsDestroy()) << "the spear met the shield";
    EXPECT_EQ(w.rig.role->Hp(), 300) << "and not the body behind it";
    EXPECT_TRUE(feedback.Has("spark"));
    EXPECT_EQ(w.rig.control->hitActions, 1) << "the wearer flinches";
    EXPECT_EQ(shield->GetGameObject().Parent(), container) << "the broken shield flies off";
    ASSERT_TRUE(spear);
    EXPECT_EQ(spear->Parent(), &shield->GetGameObject()) << "with the spear stuck in it";
}

// The item is instantiated straight from its template, skipping Make, which would have given it a
// count and a side. It holds the unset mark until a frame has run and then falls back to one hit
// on the enemy's side.
TEST_F(EquipmentTest, AnItemNobodyGaveACountTakesOneHitAsAnEnemys) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    engine::GameObject* obj =
        EquipmentResManager::Instance().GetShield(4)->Instantiate(Scene(), w.shieldPoint);
    auto* shield = obj->GetComponent<EquipmentBase>();
    EXPECT_EQ(shield->HitCount(), EquipmentBase::UnsetHitCount);
    RunFrames(1);
    EXPECT_EQ(shield->HitCount(), 1);
    EXPECT_FALSE(shield->IsPlayer());
}

TEST_F(EquipmentTest, EveryCatalogueItemHasItsOwnLookAndACollider) {
    std::set<std::string> looks;
    // The lambda returns nothing, as the ASSERT macros require. A failed ASSERT leaves only the
    // check of this item, and the loops go on with the next.
    auto check = [&](const engine::Template* source, const char* tag) {
        ASSERT_NE(source, nullptr);
        engine::GameObject* obj = source->Instantiate(Scene(), container);
        EXPECT_EQ(obj->Tag(), tag);
        EXPECT_NE(obj->GetComponent<EquipmentBase>(), nullptr) << obj->Name();
        auto* body = obj->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr) << obj->Name() << " has a body of its own, simulated while worn";
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
        EXPECT_NE(obj->GetComponent<engine::Collider2D>(), nullptr) << obj->Name();
        auto* look = obj->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(look, nullptr) << obj->Name();
        // insert reports false in second when the sprite's name is already there. Helmets and
        // shields share one set, so a shield that reuses a helmet's picture is caught as well.
        EXPECT_TRUE(looks.insert(look->Sprite()->Name()).second) << obj->Name() << " looks like another item";
        engine::Destroy(obj);
    };
    for (int id = 1; id <= 12; ++id) {
        check(EquipmentResManager::Instance().GetHelmet(id), "Helmet");
    }
    for (int id = 1; id <= 8; ++id) {
        check(EquipmentResManager::Instance().GetShield(id), "Shield");
    }
}

// ---- the hoop ----

// Counts the contacts a collider is told of.
class ContactCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider2D& /*other*/) override { ++enters; }
    void OnTriggerExit(engine::Collider2D& /*other*/) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

class HoopTest : public EquipmentTest {
protected:
    // The hoop comes from the resource archive and not from the shield catalogue, but it is worn
    // on the shield point. The cast gives null if the template's equipment is of another type,
    // which the first hoop test checks.
    QianKunHoop* WearHoop(Wearer& w, int hits) {
        const engine::Template* source = ResArchiveManager::Instance()->GetTemplate("QianKunHoop");
        return dynamic_cast<QianKunHoop*>(EquipmentBase::Make(source, w.shieldPoint, hits, false, "Enemy"));
    }
};

// A hoop with three hits spends one to open the ring and lends it the other two. While the ring is
// open the hoop is inactive and counts as destroyed; when the ring closes unbroken, the hoop is
// active again with those two hits.
TEST_F(HoopTest, AHitOpensTheRingWhichClosesAfterItsTimeAndGivesTheHitsBack) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    QianKunHoop* hoop = WearHoop(w, 3);
    ASSERT_NE(hoop, nullptr);
    RunFrames(1);
    hoop->HitFly({900, 0});
    QianKunHoopBig* ring = hoop->BigHoop();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetGameObject().Parent(), w.rig.root) << "the ring goes round the wearer";
    EXPECT_EQ(ring->HitCount(), 2);
    EXPECT_FALSE(hoop->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hoop->IsDestroy());
    // The ring removes itself, so its object is watched by handle, and the plain pointer is used
    // only while the ring is still shrinking.
    engine::Ref<engine::GameObject> ringObj(&ring->GetGameObject());

    RunGameSeconds(QianKunHoopBig::LifeSeconds - 0.1);
    EXPECT_TRUE(ringObj);
    EXPECT_FALSE(ring->IsEnded());
    // Now 0.1 s past the ring's life: it has ended and its collider is off, though its object
    // remains for the shrinking.
    RunGameSeconds(0.2);
    EXPECT_TRUE(ring->IsEnded());
    EXPECT_FALSE(ring->Collider2D->Enabled());
    RunGameSeconds(0.5);
    EXPECT_FALSE(ringObj) << "the ring shrinks away";
    EXPECT_TRUE(hoop->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hoop->IsDestroy());
    EXPECT_EQ(hoop->HitCount(), 2);
    EXPECT_EQ(hoop->BigHoop(), nullptr);
}

// The blows go to the hoop each time and it passes them on to the open ring: the ring's count goes
// from 2 to 1 and then to the break, while the hoop's own stays as it was.
TEST_F(HoopTest, TheRingTakesTheHitsMeantForTheHoopAndBreaksAndFallsOnItsLast) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    QianKunHoop* hoop = WearHoop(w, 3);
    RunFrames(1);
    hoop->HitFly({900, 0});
    QianKunHoopBig* ring = hoop->BigHoop();
    ASSERT_NE(ring, nullptr);
    RunGameSeconds(0.5);
    hoop->HitFly({900, 0});
    EXPECT_EQ(ring->HitCount(), 1);
    EXPECT_EQ(hoop->HitCount(), 2) << "the ring took it";
    EXPECT_FALSE(ring->IsDestroy());
    hoop->HitFly({900, 0});
    EXPECT_TRUE(ring->IsDestroy());
    EXPECT_FALSE(ring->Collider2D->Enabled());
    RunGameSeconds(0.5);
    EXPECT_EQ(ring->Rig->BodyType(), engine::RigidbodyType2D::Dynamic) << "the broken ring falls";
    float y = ring->GetTransform().Position().y;
    RunGameSeconds(0.5);
    EXPECT_LT(ring->GetTransform().Position().y, y - 50);
    // A further full lifetime passes, so a closing timer left running after the break would show
    // itself by bringing the hoop back.
    RunGameSeconds(QianKunHoopBig::LifeSeconds);
    EXPECT_FALSE(hoop->GetGameObject().ActiveSelf()) << "a broken ring leaves the hoop out of action";
    EXPECT_TRUE(hoop->IsDestroy());
}

// The ring hangs on the wearer's root and not on the hoop, so it survives the hoop's destruction.
// When it closes it has to notice that there is nobody left to give the hits to.
TEST_F(HoopTest, ARingThatOutlivesItsHoopClosesWithoutIt) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    QianKunHoop* hoop = WearHoop(w, 3);
    RunFrames(1);
    hoop->HitFly({900, 0});
    // Taken before the hoop is destroyed, because the ring is reached through it.
    engine::Ref<engine::GameObject> ring(&hoop->BigHoop()->GetGameObject());
    engine::Destroy(&hoop->GetGameObject());
    RunGameSeconds(QianKunHoopBig::LifeSeconds + 0.5);
    EXPECT_FALSE(ring) << "it shrank away and went, with no hoop to hand the hits to";
}

// With a single hit there is nothing left to lend to a ring, so none opens. The hoop flies off on
// its own body under the container, without the holder an enemy's helmet gets.
TEST_F(HoopTest, AHoopOnItsLastHitIsKnockedOff) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    QianKunHoop* hoop = WearHoop(w, 1);
    RunFrames(1);
    hoop->HitFly({900, 0});
    EXPECT_EQ(hoop->BigHoop(), nullptr);
    EXPECT_TRUE(hoop->IsDestroy());
    EXPECT_EQ(hoop->GetGameObject().Parent(), container);
    EXPECT_EQ(hoop->GetGameObject().GetComponent<engine::Rigidbody2D>()->BodyType(),
              engine::RigidbodyType2D::Dynamic);
}

// The ring changes its scale while it grows, and its collider must keep a usable shape throughout,
// so its presence in the physics world is checked after each of the 30 frames.
TEST_F(HoopTest, TheGrowingRingIsNeverDegenerateAndMeetsWhatItTouchesOnce) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    QianKunHoop* hoop = WearHoop(w, 3);
    RunFrames(1);
    hoop->HitFly({900, 0});
    QianKunHoopBig* ring = hoop->BigHoop();
    ASSERT_NE(ring, nullptr);
    engine::GameObject* post = Scene().CreateObject("Post");
    // The post stands at the ring's centre, so the two touch while the ring grows and a rebuilt
    // collider would have the chance to report the contact again.
    post->GetTransform().SetPosition(ring->GetTransform().Position());
    post->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    post->AddComponent<engine::BoxCollider2D>()->SetSize({20, 20});
    auto* counter = post->AddComponent<ContactCounter>();
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        EXPECT_TRUE(ring->Collider2D->IsInWorld())
            << "frame " << frame << ", scale " << ring->GetTransform().LocalScale().x;
    }
    EXPECT_EQ(counter->enters, 1) << "growing rebuilds the ring, which raises no second enter";
    // A leave followed by a new enter would also betray a rebuild, so no exit may be reported
    // either.
    EXPECT_EQ(counter->exits, 0);
}

// ---- the enemies' equipment ----

class EnemyEquipmentTest : public EquipmentTest {
protected:
    // Connects the control to the wearer's points by hand. The test for missing anchors adds the
    // control without this.
    EnemyEquipmentControl* Equip(Wearer& w) {
        auto* equipment = w.rig.root->AddComponent<EnemyEquipmentControl>();
        equipment->HelmetTrans = w.helmetPoint;
        equipment->ShieldTrans = w.shieldPoint;
        return equipment;
    }
};

// Collects the names over 300 dressed enemies. With 11 helmets drawn evenly, the chance of missing
// a given one is (10/11) to the power of 300, far below one in a billion, so the full set can be
// demanded without fixing the seed.
TEST_F(EnemyEquipmentTest, HelmetsAreAnyButTheLastAndShieldsAnyBreakingOnTheFirstHit) {
    std::set<std::string> helmets;
    std::set<std::string> shields;
    for (int i = 0; i < 300; ++i) {
        Wearer w = Character("Enemy", {0, 0, 0}, false);
        EnemyEquipmentControl* equipment = Equip(w);
        equipment->AddHelmet();
        equipment->AddShield();
        for (EquipmentBase* item : {equipment->CurrentHelmet(), equipment->CurrentShield()}) {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->HitCount(), 1);
            EXPECT_FALSE(item->IsPlayer());
            EXPECT_EQ(item->GetGameObject().Layer(), engine::Layers::NameToLayer("Enemy"));
        }
        helmets.insert(equipment->CurrentHelmet()->GetGameObject().Name());
        shields.insert(equipment->CurrentShield()->GetGameObject().Name());
        engine::Destroy(w.rig.root);
        RunFrames(1);
    }
    // Helmets 1 to 11. Comparing whole sets fails both when one of them is never given and when
    // Helmet12 turns up.
    std::set<std::string> allButLast;
    for (int id = 1; id <= 11; ++id) {
        allButLast.insert("Helmet" + std::to_string(id));
    }
    EXPECT_EQ(helmets, allButLast);
    EXPECT_EQ(shields.size(), 8u);
    EXPECT_EQ(shields.count("Shield8"), 1u) << "the last shield is given too";
}

// The control has no points to attach to and must create nothing. The head has to stay open, as
// covering it without a helmet would leave nothing there to hit.
TEST_F(EnemyEquipmentTest, WithoutAnchorsOrItemsNothingIsWorn) {
    Wearer w = Character("Enemy", {0, 0, 0}, false);
    auto* bare = w.rig.root->AddComponent<EnemyEquipmentControl>();
    bare->AddHelmet();
    bare->AddShield();
    EXPECT_EQ(bare->CurrentHelmet(), nullptr);
    EXPECT_EQ(bare->CurrentShield(), nullptr);
    EXPECT_TRUE(w.rig.head->Enabled());
}

// ---- the player's equipment ----

class PlayerEquipmentTest : public EquipmentTest {
protected:
    // Builds the hand with the look node under it, because that node is where the control is
    // expected to put the picture of the weapon.
    PlayerEquipmentControl* Equip(Wearer& w) {
        auto* weapon = Scene().CreateObject("Weapon", w.rig.root);
        Scene().CreateObject(PlayerEquipmentControl::LookNode, weapon);
        auto* equipment = w.rig.root->AddComponent<PlayerEquipmentControl>();
        equipment->WeaponTrans = weapon;
        equipment->HelmetTrans = w.helmetPoint;
        equipment->ShieldTrans = w.shieldPoint;
        return equipment;
    }
};

// Goes through the catalogue on one wearer, so each change also replaces the item before it. The
// expected counts come from the configuration, so editing the protection there does not break the
// test.
TEST_F(PlayerEquipmentTest, HelmetsComeWithTheirCatalogueProtection) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    PlayerEquipmentControl* equipment = Equip(w);
    for (int id = 1; id <= 12; ++id) {
        equipment->ChangeHelmet(id);
        ASSERT_NE(equipment->CurrentHelmet(), nullptr) << id;
        EXPECT_EQ(equipment->CurrentHelmet()->HitCount(),
                  EquipmentDataManager::Instance().GetHelmetConfigData(id)->ProtectCount);
        EXPECT_TRUE(equipment->CurrentHelmet()->IsPlayer());
    }
    for (int id = 1; id <= 8; ++id) {
        equipment->ChangeShield(id);
        ASSERT_NE(equipment->CurrentShield(), nullptr) << id;
        EXPECT_EQ(equipment->CurrentShield()->HitCount(),
                  EquipmentDataManager::Instance().GetShieldConfigData(id)->BraveHits);
        EXPECT_TRUE(equipment->IsHasShield());
    }
}

// The helmet id asked for while helmet 3 is worn, and whether the head should be open to hits
// afterwards.
struct HelmetChangeCase {
    int next;
    bool headOpen;
};

class HelmetChangeTest : public PlayerEquipmentTest, public testing::WithParamInterface<HelmetChangeCase> {};

// Taking off the old helmet opens the head and putting on the new one covers it. In the wrong
// order the head would be left open under a new helmet, which the case with id 5 would show.
TEST_P(HelmetChangeTest, AWornHelmetGivesTheHeadBackBeforeItGoes) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    PlayerEquipmentControl* equipment = Equip(w);
    equipment->ChangeHelmet(3);
    engine::Ref<engine::GameObject> old(&equipment->CurrentHelmet()->GetGameObject());
    EXPECT_FALSE(w.rig.head->Enabled());
    equipment->ChangeHelmet(GetParam().next);
    // The frame lets the removal of the old helmet and the first frame of the new one take effect
    // before either is judged.
    RunFrames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(w.rig.head->Enabled(), GetParam().headOpen);
    // Entered only for an id that gives a helmet; of the cases below that is 5.
    if (Helmet* now = equipment->CurrentHelmet()) {
        // The new one still hands the head back when it is knocked off.
        for (int hits = now->HitCount(); hits > 0; --hits) {
            now->HitFly({-1000, 0});
        }
        EXPECT_TRUE(w.rig.head->Enabled());
    }
}

// Ids 0, -3 and 13 name no helmet, 13 being one past the last, and they all mean a bare head. Only
// 5 covers it again.
INSTANTIATE_TEST_SUITE_P(Ids, HelmetChangeTest,
                         testing::Values(HelmetChangeCase{0, true}, HelmetChangeCase{5, false},
                                         HelmetChangeCase{-3, true}, HelmetChangeCase{13, true}));

// A helmet already knocked off no longer belongs to the control's wearer, so changing must leave
// it in flight, unlike a worn one, which is removed. The test counts on helmet 1 coming off at the
// first blow.
TEST_F(PlayerEquipmentTest, AFlyingHelmetFinishesItsFlightWhenAnotherIsPutOn) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    PlayerEquipmentControl* equipment = Equip(w);
    equipment->ChangeHelmet(1);
    Helmet* first = equipment->CurrentHelmet();
    first->HitFly({-1000, 0});
    engine::Ref<engine::GameObject> flying(&first->GetGameObject());
    equipment->ChangeHelmet(2);
    RunFrames(2);
    EXPECT_TRUE(flying);
    EXPECT_NE(equipment->CurrentHelmet(), first);
}

// The broken shield stays the current one with a count of 0, so IsHasShield and not the pointer
// says whether it still protects. A third blow must not push the count to -1. Only changing to id
// 0 clears it.
TEST_F(PlayerEquipmentTest, MeleeBlowsBreakTheShieldAndNoneReachABrokenOne) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    PlayerEquipmentControl* equipment = Equip(w);
    equipment->ChangeShield(2); // two hits
    equipment->HitShield();
    EXPECT_TRUE(equipment->IsHasShield());
    equipment->HitShield();
    EXPECT_FALSE(equipment->IsHasShield());
    EXPECT_EQ(equipment->CurrentShield()->HitCount(), 0);
    equipment->HitShield();
    EXPECT_EQ(equipment->CurrentShield()->HitCount(), 0) << "a flying shield is not hit again";
    equipment->ChangeShield(0);
    EXPECT_EQ(equipment->CurrentShield(), nullptr);
}

// Where the hand sits for one weapon, in its parent's units, and its turn about z in degrees.
struct PlacementCase {
    int weaponId;
    Vec3 position;
    float rotation;
};

class HandPlacementTest : public PlayerEquipmentTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(HandPlacementTest, TheHandHoldsEachWeaponAtItsPlacementWithItsLook) {
    const PlacementCase& c = GetParam();
    Wearer w = Character("Player", {0, 0, 0}, true);
    PlayerEquipmentControl* equipment = Equip(w);
    equipment->ChangeWeapon(c.weaponId);
    const engine::Transform& hand = equipment->WeaponTrans->GetTransform();
    EXPECT_EQ(hand.LocalPosition(), c.position);
    // Compared as a turn, since the same angle may be read back in another form: 329.3 and -30.7
    // degrees are equal here.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(hand.LocalEulerZ(), c.rotation), 0, 1e-3f);
    ASSERT_NE(equipment->ShownWeapon(), nullptr);
    EXPECT_EQ(equipment->ShownWeapon()->Parent(),
              equipment->WeaponTrans->FindChild(PlayerEquipmentControl::LookNode));
}

// Weapons 1, 2 and 14 share the tilt and differ in position; 15 is held quite differently, upright
// at 90 degrees.
INSTANTIATE_TEST_SUITE_P(Weapons, HandPlacementTest,
                         testing::Values(PlacementCase{1, {216, -54, 0}, -30.7f},
                                         PlacementCase{2, {255, -81, 0}, -30.7f},
                                         PlacementCase{14, {254, -74, 0}, -30.7f},
                                         PlacementCase{15, {-10, 263, 0}, 90}));

// Changing to an id without a placement, here 16, still takes the old picture away but must not
// move the hand to some default.
TEST_F(PlayerEquipmentTest, AWeaponWithoutAPlacementLeavesTheHandAsItIsAndShowsNothing) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    PlayerEquipmentControl* equipment = Equip(w);
    equipment->ChangeWeapon(2);
    // A handle to the old look, since the control forgets it when the weapon changes.
    engine::Ref<engine::GameObject> shown(equipment->ShownWeapon());
    const Vec3 held = equipment->WeaponTrans->GetTransform().LocalPosition();
    equipment->ChangeWeapon(16);
    RunFrames(1);
    EXPECT_EQ(equipment->WeaponTrans->GetTransform().LocalPosition(), held);
    EXPECT_EQ(equipment->ShownWeapon(), nullptr);
    EXPECT_FALSE(shown) << "the old look is gone";
}

// The look has two children, the plain picture first and the charged one second, and exactly one
// of them may be active at a time.
TEST_F(PlayerEquipmentTest, ChangingTheWeaponReplacesTheLookAndTheChargedLookSwitches) {
    Wearer w = Character("Player", {0, 0, 0}, true);
    PlayerEquipmentControl* equipment = Equip(w);
    equipment->ChangeWeapon(13);
    engine::Ref<engine::GameObject> first(equipment->ShownWeapon());
    equipment->ShowOrHideEffect(true);
    EXPECT_FALSE(first->Children()[0]->ActiveSelf());
    EXPECT_TRUE(first->Children()[1]->ActiveSelf());
    equipment->ShowOrHideEffect(false);
    EXPECT_TRUE(first->Children()[0]->ActiveSelf());
    EXPECT_FALSE(first->Children()[1]->ActiveSelf());
    equipment->ChangeWeapon(2);
    RunFrames(1);
    EXPECT_FALSE(first);
    // Exactly one child remains, so the new look has replaced the old one and was not added beside
    // it.
    EXPECT_EQ(equipment->WeaponTrans->FindChild(PlayerEquipmentControl::LookNode)->Children().size(), 1u);
}

} // namespace
