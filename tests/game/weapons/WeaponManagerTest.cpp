/*
 * Tests the weapon factory by what it leaves in the scene: projectiles with their names, sizes,
 * damage and launch, then blood and explosions with their lifetimes, then the list of weapons
 * stuck in a boss. Projectiles are entered in WeaponList as they are made, and many tests read
 * them back from there by order of creation. The blood setting and the projectile table are read
 * in Init, so a test that changes either from outside calls Init again. Destroy only marks an
 * object until a frame has run, which is why frames are run before a Ref is expected to be empty.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/assets/Template.h"
#include "engine/assets/TextResources.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/EquipmentDataManager.h"
#include "game/weapons/WeaponFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class WeaponManagerTest : public WeaponFixture {
protected:
    // Scene roots with this name that are not on their way out.
    int LiveRoots(const std::string& name) {
        // Free blood and explosions have no parent and so are found among the roots; blood
        // attached to a head is not counted here.
        int count = 0;
        for (GameObject* root : Scene().Roots()) {
            count += root->Name() == name && !root->IsDestroyRequested() ? 1 : 0;
        }
        return count;
    }
    // The world scale, so the container's own scale is included. Only x is read, as the objects
    // measured here are scaled alike in x and y.
    static float SpriteScale(const GameObject& obj) { return obj.GetTransform().LossyScale().x; }
    // The factory started again on a projectile table of the test's own.
    void InitWithProjectiles(const std::string& rows) {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("spearfight-projectiles-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "Config");
        // The stream is a temporary that closes at the end of this statement, so the rows are on
        // disk before Init reads them.
        std::ofstream(root / "Config/projectile.txt", std::ios::binary) << rows;
        const std::filesystem::path shipped = engine::TextResources::Root();
        engine::TextResources::SetRoot(root);
        Weapons().Init(container);
        // Init has taken in the table by now. The shipped root must be back before the folder
        // goes, or later reads would look in a folder that no longer exists.
        engine::TextResources::SetRoot(shipped);
        std::filesystem::remove_all(root);
    }
    // Reads the gravity from a throwaway instance, because a template has to be instantiated
    // before its body can be asked. The probe does not pass through the factory and so never
    // enters WeaponList.
    static float BodyGravity(const engine::Template& source, engine::Scene& scene) {
        GameObject* probe = source.Instantiate(scene, nullptr);
        float scale = probe->GetComponent<engine::Rigidbody2D>()->GravityScale();
        engine::Destroy(probe);
        return scale;
    }
};

// ---- the kinds of spear ----

using SpearMaker = std::function<void(WeaponManager&, const GameObject&, RoleBase*)>;

// One enemy spear: the name its object must get and the call that makes it. The callable gives all
// kinds one signature, although CreateSpear takes a weapon id as well, for which the enemy's spear
// passes -1.
struct SpearKind {
    const char* name;
    SpearMaker make;
};

class SpearKindTest : public WeaponManagerTest, public testing::WithParamInterface<SpearKind> {};

TEST_P(SpearKindTest, EnemyKindSpearIsNamedRecordedAndDealsFiftyOne) {
    const SpearKind& kind = GetParam();
    TestRig thrower = Rig("Thrower", {400, 0, 0});

    kind.make(Weapons(), *Hand({-3000, 2000, 0}, 180), thrower.role);

    // Exactly one entry, so the first is the spear just made; the makers return nothing, and the
    // list is the only way to it.
    ASSERT_EQ(Weapons().WeaponList().size(), 1u);
    GameObject* obj = Weapons().WeaponList()[0].Get();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Name(), kind.name);
    EXPECT_EQ(obj->Parent(), container);
    EXPECT_EQ(obj->Tag(), "WeaponEnemy");
    auto* spear = obj->GetComponent<WeaponSpear>();
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->Damage(), WeaponManager::EnemySpearDamage);
    EXPECT_EQ(spear->Role(), thrower.role);
    EXPECT_FALSE(spear->IsPlayer());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpearKindTest,
    testing::Values(SpearKind{"spear", [](WeaponManager& w, const GameObject& h,
                                          RoleBase* r) { w.CreateSpear(h, 50000, false, r, -1); }},
                    SpearKind{"headlessspear",
                              [](WeaponManager& w, const GameObject& h, RoleBase* r) {
                                  w.CreateHeadlessSpear(h, 50000, false, r);
                              }},
                    SpearKind{"paraboyspear", [](WeaponManager& w, const GameObject& h,
                                                 RoleBase* r) { w.CreateParaboySpear(h, 50000, false, r); }},
                    SpearKind{"axemanspear", [](WeaponManager& w, const GameObject& h,
                                                RoleBase* r) { w.CreateAxemanSpear(h, 50000, false, r); }},
                    SpearKind{"fishermanspear", [](WeaponManager& w, const GameObject& h, RoleBase* r) {
                                  w.CreateFishermanSpear(h, 50000, false, r);
                              }}));

TEST_F(WeaponManagerTest, TheProjectileTableNamesSizesAndLaunchesEachKind) {
    // A row holds the projectile's key, the name for its object, whether it takes the hand's size,
    // and how it is launched. The line starting with "--" is skipped. Leaving out SpearFisherman
    // is deliberate: it tests a projectile without a row.
    InitWithProjectiles("-- the axeman's spear renamed and at its own size; arrows pushed forward\n"
                        "SpearAxeman,thrownaxe,0,Spear\nArrow,arrow,1,Forward\n");
    GameObject* hand = Hand({-3000, 2000, 0}, 0);
    // Differs from the container's scale, so the size check can tell the template's own size from
    // the hand's.
    hand->GetTransform().SetLocalScale({0.8f, 0.8f, 1});

    Weapons().CreateAxemanSpear(*hand, 50000, false, nullptr);
    Weapons().CreateArrow(*hand, 50000, false, nullptr);
    Weapons().CreateFishermanSpear(*hand, 50000, false, nullptr);

    const auto& list = Weapons().WeaponList();
    // Three calls but two entries: the one without a row makes nothing and leaves no empty entry
    // behind.
    ASSERT_EQ(list.size(), 2u) << "no row, no fisherman's spear";
    EXPECT_EQ(list[0]->Name(), "thrownaxe");
    EXPECT_NEAR(SpriteScale(*list[0]), ContainerScale, 1e-5) << "the template's own size";
    Step();
    EXPECT_GT(list[0]->GetComponent<WeaponSpear>()->Body()->Velocity().x, 0) << "thrown as a spear";
    // With the shipped table an arrow from an unturned hand flies towards -x, so the positive
    // speed shows that the row decides the direction.
    EXPECT_GT(list[1]->GetComponent<engine::Rigidbody2D>()->Velocity().x, 0) << "forward, along its x axis";
    EXPECT_EQ(Weapons().GravityScale("SpearFisherman"), 1) << "nothing known of a projectile without a row";
}

TEST_F(WeaponManagerTest, PlayersSpearIsTheEquippedWeaponsTemplateWithItsCatalogueDamage) {
    EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    // Weapon ids start at 1, and the last one equals the count, hence the <=.
    for (int id = 1; id <= catalogue.TotalWeaponCount(); ++id) {
        GameObject* obj = Weapons().CreateSpear(*Hand({-3000, 2000, 0}), 50000, true, nullptr, id);
        ASSERT_NE(obj, nullptr) << id;
        EXPECT_EQ(obj->Name(), "spear");
        EXPECT_EQ(obj->Tag(), "Weapon");
        const engine::Template* expected = EquipmentResManager::Instance().GetWeapon(id);
        // The sprite identifies the template: a fresh instance of the expected one must show the
        // same sprite as the spear.
        GameObject* reference = expected->Instantiate(Scene(), nullptr);
        EXPECT_EQ(obj->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->Sprite(),
                  reference->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->Sprite())
            << id;
        engine::Destroy(reference);
        auto* spear = obj->GetComponent<WeaponSpear>();
        EXPECT_TRUE(spear->IsPlayer());
        EXPECT_EQ(spear->Damage(), catalogue.GetOneWeaponDamage(id, -1)) << id;
    }
}

TEST_F(WeaponManagerTest, PlayersSpearTakesTheDamageOfTheWeaponsCurrentLevel) {
    EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    // Guards the number below: if the catalogue's base attack changes, the test stops here instead
    // of failing on the result.
    ASSERT_EQ(catalogue.GetWeaponConfigData(15)->Attack, 90);
    catalogue.GetWeaponData(15)->Level = 4;

    GameObject* obj = Weapons().CreateSpear(*Hand({-3000, 2000, 0}), 50000, true, nullptr, 15);

    // The exact product would be 117, but 1.3 in single precision is slightly less than 1.3, so
    // the product falls just short of 117 and dropping the fraction leaves 116.
    EXPECT_EQ(obj->GetComponent<WeaponSpear>()->Damage(), 116) << "90 x 1.3 in single precision";
}

TEST_F(WeaponManagerTest, UnknownWeaponIdMakesNoSpear) {
    EXPECT_EQ(Weapons().CreateSpear(*Hand({0, 0, 0}), 50000, true, nullptr, 99), nullptr);
    // A failed creation must not leave a null entry, which those who walk the list would come upon
    // later.
    EXPECT_TRUE(Weapons().WeaponList().empty());
}

// ---- where projectiles start ----

TEST_F(WeaponManagerTest, ProjectileStartsAtTheHandWithTheHandsWorldSizeExceptFireballs) {
    // A scene root, not a child of the container, so its local scale of 0.8 is also its world
    // scale.
    GameObject* hand = Scene().CreateObject("BigHand");
    hand->GetTransform().SetPosition({120, -40, 0});
    hand->GetTransform().SetEulerZ(25);
    hand->GetTransform().SetLocalScale({0.8f, 0.8f, 1});

    GameObject* spear = Weapons().CreateSpear(*hand, 50000, false, nullptr, -1);
    Weapons().CreateFireball(*hand, 50000, false, nullptr);
    // The newest projectile is at the back of the list, so this must be read before anything else
    // is made.
    GameObject* fireball = Weapons().WeaponList().back().Get();

    EXPECT_NEAR(spear->GetTransform().Position().x, 120, 1e-3);
    EXPECT_NEAR(spear->GetTransform().Position().y, -40, 1e-3);
    EXPECT_NEAR(spear->GetTransform().EulerZ(), 25, 1e-3);
    // Under a container of scale 0.5 this takes a local scale of 1.6; copying the hand's 0.8 as it
    // is would give 0.4.
    EXPECT_NEAR(SpriteScale(*spear), 0.8f, 1e-5)
        << "the size of the weapon in the hand, under a half-size container";
    EXPECT_EQ(fireball->Name(), "fireball");
    EXPECT_NEAR(fireball->GetTransform().EulerZ(), 25, 1e-3);
    EXPECT_NEAR(SpriteScale(*fireball), ContainerScale, 1e-5) << "the template's own size";
}

TEST_F(WeaponManagerTest, SpearFromAMirroredHandPointsWhereTheHeldWeaponPoints) {
    GameObject* arm = Scene().CreateObject("MirroredArm", container);
    arm->GetTransform().SetLocalScale({-1, 1, 1});
    GameObject* hand = Scene().CreateObject("Hand", arm);
    hand->GetTransform().SetLocalEulerZ(30);
    // The direction in which the held weapon is drawn. At 30 degrees the axis is about (0.87,
    // 0.5), and the mirrored arm turns it into (-0.87, 0.5). It is taken from the full matrix
    // because the hand's angle alone leaves out the mirroring, and normalised to remove the scale.
    Vec2 drawnAxis = hand->GetTransform().LocalToWorld().ApplyVector({1, 0}).Normalized();

    GameObject* obj = Weapons().CreateSpear(*hand, 50000, false, nullptr, -1);

    Vec2 spearAxis = obj->GetTransform().LocalToWorld().ApplyVector({1, 0}).Normalized();
    EXPECT_NEAR(spearAxis.x, drawnAxis.x, 1e-4);
    EXPECT_NEAR(spearAxis.y, drawnAxis.y, 1e-4);
    // The spear itself must not be mirrored: its direction has to come from its rotation, here 150
    // degrees, and not from a negative scale.
    EXPECT_GT(obj->GetTransform().LocalScale().x, 0);
    Step();
    Vec2 flight = obj->GetComponent<WeaponSpear>()->Body()->Velocity().Normalized();
    // The wider tolerance leaves room for the one step of gravity that has already acted on the
    // flight.
    EXPECT_NEAR(flight.x, drawnAxis.x, 1e-3);
    EXPECT_NEAR(flight.y, drawnAxis.y, 1e-3);
}

// ---- projectiles of the kinds still to come: made, placed and launched ----

TEST_F(WeaponManagerTest, StandInProjectilesFlyTheirKindsWay) {
    // With the hand unturned, its x axis is the world's, so the sign of the x speed tells which
    // way a kind is launched.
    GameObject* hand = Hand({-3000, 2000, 0}, 0);
    Weapons().CreateArrow(*hand, 50000, false, nullptr);
    Weapons().CreateGunBullet(*hand, 50000, false, nullptr);
    Weapons().CreateMarksmanArrow(*hand, 50000, false, nullptr);
    Weapons().CreateGrenade(*hand, 50000, false, nullptr);
    Weapons().CreateIceball(*hand, 50000, false, nullptr);
    // The mage's head and the bubble start from a position instead of a hand, so no hand's angle
    // can turn them.
    Weapons().CreateHeadMage({-3000, 1000, 0}, 50000, false, nullptr);
    Weapons().CreateBubble({-3000, 500, 0}, 0.6f, nullptr, nullptr);
    const auto& list = Weapons().WeaponList();
    ASSERT_EQ(list.size(), 7u);

    // Three steps are enough for gravity to show in the y speed and to tell the arrow from the
    // kinds that fly straight.
    Step(3);

    // Reads the plain body, which works whatever weapon component a kind carries. The index is the
    // order of creation above.
    auto velocity = [&](std::size_t i) { return list[i]->GetComponent<engine::Rigidbody2D>()->Velocity(); };
    EXPECT_EQ(list[0]->Name(), "arrow");
    // The same ratio as for bullets: 50000 / 50 = 1000.
    EXPECT_NEAR(velocity(0).x, -1000, 0.1) << "arrows fly along their -x axis";
    EXPECT_LT(velocity(0).y, 0);
    EXPECT_EQ(list[1]->Name(), "gunbullet");
    EXPECT_NEAR(velocity(1).x, -1000, 0.1);
    EXPECT_NEAR(velocity(1).y, 0, 1e-3) << "bullets fly straight";
    EXPECT_EQ(list[2]->Name(), "marksmanarrow");
    EXPECT_NEAR(velocity(2).y, 0, 1e-3);
    EXPECT_EQ(list[3]->Name(), "grenade");
    EXPECT_NEAR(velocity(3).x, 1000, 0.1);
    EXPECT_EQ(list[4]->Name(), "iceball");
    EXPECT_NEAR(velocity(4).x, 1000, 0.1);
    EXPECT_EQ(list[5]->Name(), "headmage");
    EXPECT_NEAR(velocity(5).x, -1000, 0.1) << "heads fly along the world's -x";
    EXPECT_EQ(list[6]->Name(), "bubble");
    // The bubble is not launched: after three steps it is still at its starting x, and the 0.6
    // passed in is its scale.
    EXPECT_NEAR(list[6]->GetTransform().Position().x, -3000, 1e-3);
    EXPECT_NEAR(list[6]->GetTransform().LocalScale().x, 0.6f, 1e-6);
}

// ---- gravity scales ----

TEST_F(WeaponManagerTest, GravityScalesAreTheTemplatesOwn) {
    const ResArchiveManager& archive = *ResArchiveManager::Instance();
    EXPECT_EQ(Weapons().SpearGravityScale(), BodyGravity(*archive.GetTemplate("SpearEnemy"), Scene()));
    EXPECT_EQ(Weapons().ArrowGravityScale(), BodyGravity(*archive.GetTemplate("Arrow"), Scene()));
    EXPECT_EQ(Weapons().FireballGravityScale(),
              BodyGravity(*archive.GetTemplate("FireballMissile"), Scene()));
    EXPECT_EQ(Weapons().GrenadeGravityScale(), BodyGravity(*archive.GetTemplate("Grenade"), Scene()));
    EXPECT_EQ(Weapons().HeadMageGravityScale(), BodyGravity(*archive.GetTemplate("HeadMage"), Scene()));
    // The comparisons above would also hold if the scales were all 0, so this makes sure that
    // spears really fall.
    EXPECT_GT(Weapons().SpearGravityScale(), 0);
}

TEST_F(WeaponManagerTest, EverySpearFliesWithTheGravityTheAimLinesPredict) {
    // The player's aim line uses the spear scale for weapons 1 to 14 and 20 for weapon 15; enemies aim every
    // spear kind with the spear scale.
    const ResArchiveManager& archive = *ResArchiveManager::Instance();
    for (int id = 1; id <= 15; ++id) {
        // The aim line is calculated from this number and the flight from the body's, so a
        // template that differed would land away from the drawn curve.
        float expected = id == 15 ? 20.0f : Weapons().SpearGravityScale();
        EXPECT_EQ(BodyGravity(*EquipmentResManager::Instance().GetWeapon(id), Scene()), expected) << id;
    }
    // Enemies aim with one scale for all their spears, so a change to one of these templates has
    // to be made in the others and in the plain spear too.
    for (const char* name : {"SpearHeadless", "SpearParaboy", "SpearAxeman", "SpearFisherman"}) {
        EXPECT_EQ(BodyGravity(*archive.GetTemplate(name), Scene()), Weapons().SpearGravityScale()) << name;
    }
}

// ---- blood and explosions ----

TEST_F(WeaponManagerTest, BloodSpraysAlongTheGivenDirectionAndGoesAfterItsTime) {
    // The creators make no blood while the setting is off, so it has to be on for the checks below
    // to mean anything.
    ASSERT_TRUE(Weapons().IsShowBlood());
    Weapons().CreateBlood({10, 20, 0}, {-1, 1});

    ASSERT_EQ(LiveRoots("BloodSpear"), 1);
    GameObject* blood = nullptr;
    for (GameObject* root : Scene().Roots()) {
        blood = root->Name() == "BloodSpear" ? root : blood;
    }
    // The angle of the direction (-1, 1), up and to the left: 90 + 45 = 135 degrees.
    EXPECT_NEAR(blood->GetTransform().EulerZ(), 135, 1e-3);
    EXPECT_NEAR(blood->GetTransform().Position().x, 10, 1e-4);
    EXPECT_NE(blood->GetComponent<engine::ParticleSystem>(), nullptr);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> kept = blood;
    // Stops 0.1 s before the end, and the next 0.2 s go 0.1 s past it, so both too short and too
    // long a life are caught.
    RunGameSeconds(WeaponManager::BloodLifetime - 0.1);
    EXPECT_TRUE(kept);
    RunGameSeconds(0.2);
    EXPECT_FALSE(kept);
}

TEST_F(WeaponManagerTest, HeadBloodLivesOnTheHeadAndSpraysBackAlongTheShot) {
    TestRig target = Rig("Target", {0, 0, 0});
    GameObject& head = target.head->GetGameObject();
    Weapons().CreateBloodHead(head, {5, 55, 0}, 20);

    GameObject* blood = head.FindChild("BloodHead");
    ASSERT_NE(blood, nullptr);
    EXPECT_NEAR(blood->GetTransform().Position().y, 55, 1e-3);
    // The shot's 20 degrees turned by 180. DeltaAngle is used because the same direction may be
    // reported as 200 or as -160.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(blood->GetTransform().EulerZ(), 200), 0, 1e-3);
}

TEST_F(WeaponManagerTest, BrokenHeadBloodSpraysUpFromItsPlaceOnTheHead) {
    TestRig target = Rig("Target", {0, 0, 0});
    GameObject& head = target.head->GetGameObject();
    Weapons().CreateBloodHeadBroken(head);

    // The head has no other children, so the first child is the blood.
    ASSERT_EQ(head.ChildCount(), 1u);
    GameObject* blood = head.GetChild(0);
    // Local coordinates: the place and the upward spray are fixed to the head and turn with it.
    EXPECT_EQ(blood->GetTransform().LocalPosition(), (Vec3{0, 131, 0}));
    EXPECT_NEAR(blood->GetTransform().LocalEulerZ(), 90, 1e-4);
}

TEST_F(WeaponManagerTest, BloodSettingOffMakesNoBloodButExplosionsStill) {
    engine::Prefs::SetInt(WeaponManager::ShowBloodKey, 0);
    // Init reads the stored setting, so without this call the factory would go on making blood.
    Weapons().Init(container);
    ASSERT_FALSE(Weapons().IsShowBlood());
    TestRig target = Rig("Target", {0, 0, 0});
    // The count before the calls, so the check holds whatever children the rig's head already has.
    std::size_t headChildren = target.head->GetGameObject().ChildCount();

    Weapons().CreateBlood({0, 0, 0}, {1, 0});
    Weapons().CreateBloodHead(target.head->GetGameObject(), {0, 0, 0}, 0);
    Weapons().CreateBloodHeadBroken(target.head->GetGameObject());
    Weapons().CreateFireballExplosion({0, 0, 0}, false);
    Weapons().CreateIceballExplosion({0, 0, 0}, false);

    EXPECT_EQ(LiveRoots("BloodSpear"), 0);
    EXPECT_EQ(target.head->GetGameObject().ChildCount(), headChildren);
    EXPECT_EQ(LiveRoots("FireballExplosion"), 1);
    EXPECT_EQ(LiveRoots("IceballExplosion"), 1);
}

TEST_F(WeaponManagerTest, BloodSettingIsStoredAsOneOrZero) {
    Weapons().SetIsShowBlood(false);
    EXPECT_EQ(engine::Prefs::GetInt(WeaponManager::ShowBloodKey, -1), 0);
    Weapons().SetIsShowBlood(true);
    EXPECT_EQ(engine::Prefs::GetInt(WeaponManager::ShowBloodKey, -1), 1);

    // Neither 0 nor 1, to show that a stored value other than 1 counts as off.
    engine::Prefs::SetInt(WeaponManager::ShowBloodKey, 7);
    Weapons().Init(container);
    EXPECT_FALSE(Weapons().IsShowBlood()) << "only 1 shows blood";
}

TEST_F(WeaponManagerTest, ExplosionIsDoubledOnRequestAndGoesAfterItsTime) {
    Weapons().CreateFireballExplosion({0, 0, 0}, true);
    Weapons().CreateIceballExplosion({0, 0, 0}, false);
    GameObject* fire = nullptr;
    GameObject* ice = nullptr;
    for (GameObject* root : Scene().Roots()) {
        fire = root->Name() == "FireballExplosion" ? root : fire;
        ice = root->Name() == "IceballExplosion" ? root : ice;
    }
    ASSERT_TRUE(fire != nullptr && ice != nullptr);
    // The ice explosion, made without doubling, is the measure, so the two templates must have the
    // same scale.
    EXPECT_FLOAT_EQ(fire->GetTransform().LocalScale().x, 2 * ice->GetTransform().LocalScale().x);

    RunGameSeconds(WeaponManager::ExplosionLifetime + 0.1);
    EXPECT_EQ(LiveRoots("FireballExplosion"), 0);
    EXPECT_EQ(LiveRoots("IceballExplosion"), 0);
}

// ---- boss hits and reset ----

TEST_F(WeaponManagerTest, FourthWeaponInABossRemovesTheFirst) {
    std::vector<engine::Ref<GameObject>> stuck;
    for (int i = 0; i < 4; ++i) {
        stuck.emplace_back(Scene().CreateObject("Stuck"));
        Weapons().AddBossHitWeapon(stuck.back().Get());
    }
    // Runs the frame in which the removed weapon really goes; until then its Ref would still be
    // set.
    RunFrames(1);

    EXPECT_FALSE(stuck[0]);
    EXPECT_TRUE(stuck[1] && stuck[2] && stuck[3]);
    // Four were added and the oldest was dropped, which leaves the limit of three.
    EXPECT_EQ(Weapons().BossHitWeaponList().size(), WeaponManager::MaxBossHitWeapons);

    // Clearing forgets the weapons without destroying them. The three added next then fill an
    // empty list and push nothing out, so the three old and three new ones must all still be
    // there.
    Weapons().ClearHitBossWeaponList();
    for (int i = 0; i < 3; ++i) {
        stuck.emplace_back(Scene().CreateObject("Stuck"));
        Weapons().AddBossHitWeapon(stuck.back().Get());
    }
    RunFrames(1);
    // Starts at 1 because the first weapon was removed above.
    for (std::size_t i = 1; i < stuck.size(); ++i) {
        EXPECT_TRUE(stuck[i]) << i;
    }
}

TEST_F(WeaponManagerTest, OldestBossWeaponAlreadyGoneIsJustForgotten) {
    GameObject* gone = Scene().CreateObject("Stuck");
    Weapons().AddBossHitWeapon(gone);
    // Destroyed outside the factory, so the list keeps an entry whose object is gone.
    engine::Destroy(gone);
    RunFrames(1);
    // With the dead entry these make four, so the third one pushes out the oldest, and there is no
    // object left to destroy for it.
    for (int i = 0; i < 3; ++i) {
        Weapons().AddBossHitWeapon(Scene().CreateObject("Stuck"));
    }
    EXPECT_EQ(Weapons().BossHitWeaponList().size(), WeaponManager::MaxBossHitWeapons);
    for (const auto& weapon : Weapons().BossHitWeaponList()) {
        EXPECT_TRUE(weapon);
    }
}

TEST_F(WeaponManagerTest, ResetRemovesEveryProjectileStillThere) {
    GameObject* hand = Hand({-3000, 2000, 0});
    std::vector<engine::Ref<GameObject>> made;
    made.emplace_back(Weapons().CreateSpear(*hand, 50000, true, nullptr, 1));
    made.emplace_back(Weapons().CreateSpear(*hand, 50000, false, nullptr, -1));
    Weapons().CreateArrow(*hand, 50000, false, nullptr);
    made.push_back(Weapons().WeaponList().back());
    // One projectile goes before the reset, so Reset also meets an entry in its list with nothing
    // behind it.
    engine::Destroy(made[1].Get());
    RunFrames(1);
    ASSERT_FALSE(made[1]);

    Weapons().Reset();
    // The removal takes effect in this frame; before it the Refs would still be set.
    RunFrames(1);

    EXPECT_TRUE(Weapons().WeaponList().empty());
    for (const auto& obj : made) {
        EXPECT_FALSE(obj);
    }
    EXPECT_TRUE(hand->ActiveInHierarchy()) << "only projectiles go";
}

} // namespace
