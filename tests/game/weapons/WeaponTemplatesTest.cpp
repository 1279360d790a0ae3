/*
 * Builds the game's own weapon templates by name and checks the structure that the throwing,
 * holding and hitting code depends on: tags, triggers, child order, sprites and effects. Player
 * weapons are numbered from 1 to the total in the equipment data, and the same number links the
 * thrown template, the held one and the icons. Adding a weapon to that data therefore makes these
 * tests demand all of its assets. The last test goes further and throws a spear inside a tap area
 * to show that the two do not meet.
 */
#include <algorithm>
#include <set>
#include <string>

#include "engine/assets/Template.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VectorSprite.h"
#include "game/data/EquipmentDataManager.h"
#include "game/weapons/WeaponFixture.h"

using engine::GameObject;

namespace {

class WeaponTemplatesTest : public WeaponFixture {
protected:
    // Records a failure and returns null for an unknown name, so callers assert on the result
    // before using it. A placeholder also fails the test but is still built. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    GameObject* Make(const std::string& name) {
        const engine::Template* source = ResArchiveManager::Instance()->GetTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        if (source == nullptr) {
            return nullptr;
        }
        EXPECT_FALSE(source->IsPlaceholder()) << name;
        return source->Instantiate(Scene(), nullptr);
    }
    // Objects without a renderer or sprite all get the same fallback name, so two weapons lacking
    // a look count as one in the sets below.
    static std::string SpriteOf(const GameObject& obj) {
        auto* renderer = obj.GetComponentInChildren<engine::SpriteRenderer>(true);
        return renderer != nullptr && renderer->Sprite() ? renderer->Sprite()->Name() : "";
    }
    static int WeaponCount() { return EquipmentDataManager::Instance().TotalWeaponCount(); }
};

TEST_F(WeaponTemplatesTest, EveryThrownWeaponIsALaunchableTriggerWithItsOwnLook) {
    std::set<std::string> looks;
    for (int id = 1; id <= WeaponCount(); ++id) {
        GameObject* obj = Make("WeaponPlayer" + std::to_string(id));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->Tag(), "Weapon") << id;
        auto* body = obj->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr) << id;
        // The launch pushes the spear with a force, which moves only a dynamic body.
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic) << id;
        auto* collider = obj->GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << id;
        // A trigger reports what it touches without being pushed back, so the spear can enter a
        // target and be stuck there by code.
        EXPECT_TRUE(collider->IsTrigger()) << id;
        auto* spear = obj->GetComponent<WeaponSpear>();
        ASSERT_NE(spear, nullptr) << id;
        // The first child is the look and the second the trail (the charged throws hide them).
        ASSERT_GE(obj->ChildCount(), 1u);
        EXPECT_NE(obj->GetChild(0)->GetComponent<engine::SpriteRenderer>(), nullptr) << id;
        // Stops here if the trail is not set, since the next checks read through it.
        ASSERT_TRUE(spear->TrailObj) << id;
        EXPECT_EQ(spear->TrailObj.Get(), obj->GetChild(1)) << id;
        EXPECT_NE(spear->TrailObj->GetComponent<engine::TrailRenderer>(), nullptr) << id;
        looks.insert(SpriteOf(*obj));
    }
    // The set keeps each sprite name once, so two weapons sharing a sprite make it smaller than
    // the weapon count.
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(WeaponCount())) << "every weapon looks different";
}

TEST_F(WeaponTemplatesTest, HeldWeaponHasAPlainLookFirstAndItsEffectLookSecond) {
    for (int id = 1; id <= WeaponCount(); ++id) {
        GameObject* obj = Make("WeaponPlayerShow" + std::to_string(id));
        ASSERT_NE(obj, nullptr);
        // Exactly two, because the plain look and the effect look are told apart by their position
        // alone.
        ASSERT_EQ(obj->ChildCount(), 2u) << id;
        EXPECT_TRUE(obj->GetChild(0)->ActiveSelf());
        // The effect look starts switched off, so a weapon just taken in hand shows its plain
        // look.
        EXPECT_FALSE(obj->GetChild(1)->ActiveSelf());
        EXPECT_EQ(obj->GetComponentInChildren<engine::Collider2D>(true), nullptr)
            << "held weapons hit nothing";
        GameObject* thrown = Make("WeaponPlayer" + std::to_string(id));
        EXPECT_EQ(SpriteOf(*obj), SpriteOf(*thrown)) << "the thrown weapon is the one in the hand";
    }
}

TEST_F(WeaponTemplatesTest, EnemySpearsAreEnemyWeaponsThatBleedFromTheirTip) {
    std::set<std::string> looks;
    for (const char* name :
         {"SpearEnemy", "SpearHeadless", "SpearParaboy", "SpearAxeman", "SpearFisherman"}) {
        GameObject* obj = Make(name);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->Tag(), "WeaponEnemy") << name;
        auto* spear = obj->GetComponent<WeaponSpear>();
        ASSERT_NE(spear, nullptr) << name;
        ASSERT_TRUE(spear->BloodPosTrans) << name;
        // A spear at angle 0 points right, so a positive local x lies ahead of its origin, on the
        // side of the tip.
        EXPECT_GT(spear->BloodPosTrans->GetTransform().LocalPosition().x, 0) << name;
        looks.insert(SpriteOf(*obj));
    }
    EXPECT_EQ(looks.size(), 5u);
}

TEST_F(WeaponTemplatesTest, EveryWeaponHasAnIconAndALockedIcon) {
    const ResArchiveManager& archive = *ResArchiveManager::Instance();
    for (int id = 1; id <= WeaponCount(); ++id) {
        // Icons are named by weapon number and a suffix: weapon 7 has 7_1 and, when locked, 7_3.
        auto icon = archive.GetSprite("Weapon", std::to_string(id) + "_1");
        auto locked = archive.GetSprite("Weapon", std::to_string(id) + "_3");
        ASSERT_TRUE(icon && locked) << id;
        auto bounds = icon->Bounds();
        // Bounds may hold no value, so this must pass before the sizes are read.
        ASSERT_TRUE(bounds.has_value());
        EXPECT_LE(bounds->max.x - bounds->min.x, 200) << id << " fits a cell";
        EXPECT_LE(bounds->max.y - bounds->min.y, 200) << id;
        // The locked icon is the same silhouette in grey, on a backdrop.
        ASSERT_EQ(locked->Shapes().size(), icon->Shapes().size() + 1) << id;
        // Shape 0 of the locked icon is the backdrop, which shifts the rest by one: an icon of
        // three shapes has a locked one of four, and its shape 0 pairs with shape 1 there. The
        // size check above keeps the index in range.
        for (std::size_t i = 0; i < icon->Shapes().size(); ++i) {
            EXPECT_EQ(locked->Shapes()[i + 1].points, icon->Shapes()[i].points) << id;
            // Shapes without a fill have no colour to turn grey, so only their outline is
            // compared.
            if (icon->Shapes()[i].fill) {
                EXPECT_NE(locked->Shapes()[i + 1].fill, icon->Shapes()[i].fill) << id;
            }
        }
    }
}

TEST_F(WeaponTemplatesTest, BloodAndHitEffectsAreParticleBursts) {
    for (const char* name :
         {"BloodSpear", "BloodHead", "BloodHeadBroken", "HitSpark", "HitFloor", "HitApple"}) {
        GameObject* obj = Make(name);
        ASSERT_NE(obj, nullptr);
        auto* particles = obj->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(particles, nullptr) << name;
        // A looping effect would go on emitting after the hit instead of finishing.
        EXPECT_FALSE(particles->Settings().looping) << name << " ends by itself";
    }
}

TEST_F(WeaponTemplatesTest, FloorPieceIsTheFloorThatSpearsStickIn) {
    GameObject* obj = Make("FloorPiece");
    ASSERT_NE(obj, nullptr);
    // The tag tells floor from other things a spear touches, and the collider makes the touch
    // happen at all.
    EXPECT_EQ(obj->Tag(), "Floor");
    EXPECT_NE(obj->GetComponent<engine::Collider2D>(), nullptr);
}

TEST_F(WeaponTemplatesTest, TapAreasAreFoundByTheAimButNeverTouchASpear) {
    GameObject* areas = Make("PlayerClickAttack");
    ASSERT_NE(areas, nullptr);
    ASSERT_GE(areas->ChildCount(), 1u);
    GameObject* area = areas->GetChild(0);
    EXPECT_EQ(area->Tag(), "PlayerClickAttack");
    Step();
    engine::Vec3 centre = area->GetTransform().Position();
    auto found = engine::Physics2D::OverlapCircleAll(centre.XY(), 25);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [](engine::Collider2D* c) { return c->CompareTag("PlayerClickAttack"); }));

    // The spear starts at the centre of the area with a speed of only 1, so it stays inside for
    // all ten frames. If the two could touch, they would.
    engine::GameObject* obj = Weapons().CreateSpear(*Hand(centre), 50, true, nullptr, 1);
    auto* spear = obj->GetComponent<WeaponSpear>();
    spear->SetDefaultGS(0);
    RunFrames(10);
    EXPECT_TRUE(spear->Body()->Simulated()) << "no contact, so no pause on leaving it";
    // The query above finds the area although the spear passes it by, so the area has to stay on
    // this layer.
    EXPECT_EQ(engine::Layers::LayerToName(area->Layer()), WeaponManager::ClickAreaLayer);
}

} // namespace
