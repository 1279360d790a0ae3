#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"
#include "game/roles/SuperBossBase.h"
#include "game/support/GameFixture.h"
#include "game/weapons/CachedPackageLoader.h"
#include "game/weapons/EquipmentBase.h"
#include "game/weapons/WeaponEffectBase.h"
#include "game/weapons/WeaponFeedback.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpear.h"

// A fighter's body for the tests: no aiming, no attacks.
class TestRole : public RoleBase {
public:
    void SetUpperBodyAngle(float /*angle*/) override {}
    void Attack(bool /*isPlayer*/, float /*force*/) override {}
};

// Counts the hit reactions that reach the behaviour.
class TestControl : public RoleControlBase {
public:
    void HitAction() override { ++hitActions; }
    int hitActions = 0;
};

// Records what the projectiles tell the game, in order, and plays the level state the test sets.
class RecordingFeedback : public WeaponFeedback {
public:
    void PlayAudio(AudioPlayType type) override {
        calls.push_back("audio:" + std::string(AudioPlayTypeName(type)));
    }
    void Vibrate(engine::HapticStrength strength) override {
        const char* names[] = {"Light", "Medium", "Heavy"};
        calls.push_back(std::string("vibrate:") + names[static_cast<int>(strength)]);
    }
    void CreateHitSpark(engine::Vec3 /*position*/) override { calls.push_back("spark"); }
    void CreateHitFloor(engine::Vec3 /*position*/) override { calls.push_back("floor"); }
    void CreateHitApple(engine::Vec3 /*position*/) override { calls.push_back("apple"); }
    void CreateHpChange(engine::Vec3 /*position*/, int amount, bool isShowTag, bool /*isAdd*/) override {
        calls.push_back("hp:" + std::to_string(amount) + (isShowTag ? ":headshot" : ""));
    }
    void CreatePuzzle(engine::GameObject& /*over*/) override { calls.push_back("puzzle"); }
    void ShowHeadShot() override { calls.push_back("banner"); }
    int HeadShotStreak() override { return streak; }
    void MakeHeadShot() override { calls.push_back("headshot-reaction"); }
    void AddStat(Stat stat) override {
        const char* names[] = {"HeadShotCount", "ThrowWeaponHitCount", "PlayerBeHitCount"};
        calls.push_back(std::string("stat:") + names[static_cast<int>(stat)]);
    }
    bool IsLevelRunning() override { return running; }
    bool IsLevelWon() override { return won; }
    void FailLevel(const RoleBase* killer, std::string_view projectile) override {
        calls.push_back("fail");
        failKiller = killer;
        failProjectile = projectile;
    }
    void EnemyDead(RoleBase& /*role*/, bool isPlayer) override {
        calls.push_back(isPlayer ? "dead" : "dead:notByPlayer");
    }
    void FireballBoomHit(engine::GameObject& /*fireball*/, bool /*isPlayer*/) override {
        calls.push_back("FireballBoomHit");
    }

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool Has(const std::string& call) const { return Count(call) > 0; }
    // Calls that begin with prefix, in order.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
        return found;
    }

    std::vector<std::string> calls;
    const RoleBase* failKiller = nullptr;
    std::string failProjectile;
    bool running = true;
    bool won = false;
    int streak = 1;
};

// A special effect that records its hooks; piercing on request, and a damage factor.
class TestEffect : public WeaponEffectBase {
public:
    void JudgeEffect() override {
        calls.push_back("JudgeEffect");
        _isThrough = piercing;
    }
    int DamageChange(int damage) override {
        calls.push_back("DamageChange");
        return damage * damageFactor;
    }
    void HitEnemy(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) override {
        calls.push_back("HitEnemy");
    }
    void HitEnemyDead(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) override {
        calls.push_back("HitEnemyDead");
    }
    void HitOther(engine::Collider2D& /*other*/, RoleBase* roleBase) override {
        calls.push_back(roleBase != nullptr ? "HitOther" : "HitOther:none");
    }
    void HitSuperBoss(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/, int damage) override {
        calls.push_back("HitSuperBoss:" + std::to_string(damage));
    }
    void HitSuperBossProtect(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/) override {
        calls.push_back("HitSuperBossProtect");
    }

    bool piercing = false;
    int damageFactor = 1;
    std::vector<std::string> calls;
};

// A helmet or shield that records the blows it takes.
class TestEquipment : public EquipmentBase {
public:
    void HitFly(engine::Vec2 direct) override { blows.push_back(direct); }
    std::vector<engine::Vec2> blows;
};

// A super boss that takes half of every hit.
class TestSuperBoss : public SuperBossBase {
public:
    int Hit(int damage, bool isHead, bool /*isPlayHitAction*/) override {
        hits.push_back({damage, isHead});
        return damage / 2;
    }
    struct Blow {
        int damage;
        bool isHead;
    };
    std::vector<Blow> hits;
};

// A body as the rigs have it: trunk "Body" (body 0), "Head" on joint 0 (body 1), a hittable limb "ArmR" on a
// joint past the hit-proof ones, and its own floor piece.
struct TestRig {
    engine::GameObject* root = nullptr;
    TestRole* role = nullptr;
    TestControl* control = nullptr;
    engine::Collider2D* head = nullptr;
    engine::Collider2D* body = nullptr;
    engine::Collider2D* arm = nullptr;
    engine::Collider2D* floor = nullptr;
    engine::HingeJoint2D* headJoint = nullptr;
};

// The engine with the build's resource packages, the progress store and catalogue, and the projectile
// factory with its character container; projectiles report to a recording feedback.
class WeaponFixture : public GameFixture {
protected:
    static constexpr float ContainerScale = 0.5f;

    void SetUp() override {
        GameFixture::SetUp();
        StartEngine();
        WeaponFeedback::Install(feedback);
        GameBootstrap::InstallInterfaces(Scene());
        auto* archive = Scene().CreateObject("ResArchive")->AddComponent<ResArchiveManager>();
        archive->SetLoader(std::make_unique<CachedPackageLoader>());
        archive->Init();
        for (int i = 0; i < 5 && !archive->IsLoaded(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(archive->IsLoaded());
        DataManager::Instance().Init();
        EquipmentResManager::Instance().Init();
        container = Scene().CreateObject("PlayerParent");
        container->GetTransform().SetLocalScale({ContainerScale, ContainerScale, 1});
        Weapons().Init(container);
    }

    void TearDown() override {
        Weapons().Reset();
        GameFixture::TearDown();
    }

    static WeaponManager& Weapons() { return WeaponManager::Instance(); }
    engine::Scene& Scene() { return _engine->GetScene(); }
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::PhysicsWorld::Get().Step();
        }
    }

    // An empty hand at a world pose, under the container like the fighters.
    engine::GameObject* Hand(engine::Vec3 position, float degrees = 0) {
        engine::GameObject* hand = Scene().CreateObject("Hand", container);
        hand->GetTransform().SetPosition(position);
        hand->GetTransform().SetEulerZ(degrees);
        return hand;
    }

    // A spear thrown from far away from everything, so only the contacts a test makes reach it.
    WeaponSpear* Throw(bool isPlayer, RoleBase* thrower, int weaponId = 1, float force = 50000) {
        engine::GameObject* obj =
            Weapons().CreateSpear(*Hand({-5000, 3000}), force, isPlayer, thrower, isPlayer ? weaponId : -1);
        Step(); // in flight: the launch step is behind it
        return obj != nullptr ? obj->GetComponent<WeaponSpear>() : nullptr;
    }

    // A player's spear of weapon 1 carrying a recording effect, launched like the factory launches it.
    WeaponSpear* ThrowWithEffect(RoleBase* thrower, TestEffect*& effect, bool piercing,
                                 int damageFactor = 1) {
        const engine::Template* weapon = EquipmentResManager::Instance().GetWeapon(1);
        engine::GameObject* obj = weapon->Instantiate(Scene(), container);
        obj->GetTransform().SetPosition({-5000, 3000, 0});
        effect = obj->AddComponent<TestEffect>();
        effect->piercing = piercing;
        effect->damageFactor = damageFactor;
        auto* spear = obj->GetComponent<WeaponSpear>();
        spear->Init(50000, true, thrower, 40);
        Step();
        return spear;
    }

    static void Touch(WeaponSpear& spear, engine::Collider2D& other, engine::Vec2 velocity) {
        spear.Body()->SetVelocity(velocity);
        spear.OnTriggerEnter(other);
    }

    template <typename Collider>
    Collider* Part(engine::GameObject* parent, const char* name, const char* tag, engine::Vec3 local,
                   bool withBody) {
        engine::GameObject* obj = Scene().CreateObject(name, parent);
        obj->SetTag(tag);
        obj->GetTransform().SetLocalPosition(local);
        if (withBody) {
            obj->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        return obj->AddComponent<Collider>();
    }

    TestRig Rig(const char* name, engine::Vec3 position, bool isPlayer = false) {
        TestRig rig;
        rig.root = Scene().CreateObject(name, container);
        rig.root->GetTransform().SetPosition(position);
        rig.role = rig.root->AddComponent<TestRole>();
        rig.control = rig.root->AddComponent<TestControl>();
        rig.role->IsPlayer = isPlayer;
        auto* body = Part<engine::BoxCollider2D>(rig.root, "Body", "Person", {0, 0, 0}, true);
        body->SetSize({60, 120});
        auto* head = Part<engine::CircleCollider2D>(rig.root, "Head", "Person", {0, 100, 0}, true);
        head->SetRadius(30);
        auto* arm = Part<engine::BoxCollider2D>(rig.root, "ArmR", "Person", {45, 20, 0}, true);
        arm->SetSize({20, 70});
        auto* floor = Part<engine::BoxCollider2D>(rig.root, "Floor", "Floor", {0, -90, 0}, false);
        floor->SetSize({200, 20});
        auto* trunkBody = body->GetGameObject().GetComponent<engine::Rigidbody2D>();
        rig.headJoint = head->GetGameObject().AddComponent<engine::HingeJoint2D>();
        rig.headJoint->SetConnectedBody(trunkBody);
        auto* armJoint = arm->GetGameObject().AddComponent<engine::HingeJoint2D>();
        armJoint->SetConnectedBody(trunkBody);
        rig.role->Rigidbody2DArray = {trunkBody, head->GetGameObject().GetComponent<engine::Rigidbody2D>(),
                                      arm->GetGameObject().GetComponent<engine::Rigidbody2D>()};
        rig.role->HingeJoint2DArray = {rig.headJoint, nullptr, nullptr, nullptr, nullptr, armJoint};
        rig.role->FloorObj = &floor->GetGameObject();
        rig.role->SetStatus(false);
        rig.head = head;
        rig.body = body;
        rig.arm = arm;
        rig.floor = floor;
        return rig;
    }

    // A worn item (tag "Helmet" or "Shield") on the head.
    TestEquipment* Wear(TestRig& rig, const char* tag, engine::Collider2D*& collider) {
        auto* box = Part<engine::BoxCollider2D>(&rig.head->GetGameObject(), tag, tag, {0, 20, 0}, false);
        box->SetSize({70, 30});
        collider = box;
        return box->GetGameObject().AddComponent<TestEquipment>();
    }

    // A loose collider with a tag, owned by rig when given.
    engine::Collider2D* Tagged(const char* tag, TestRig* owner = nullptr) {
        engine::GameObject* parent = owner != nullptr ? owner->root : container;
        auto* box = Part<engine::BoxCollider2D>(parent, tag, tag, {0, -300, 0}, false);
        box->SetSize({40, 40});
        return box;
    }

    RecordingFeedback feedback;
    engine::GameObject* container = nullptr;

private:
};
