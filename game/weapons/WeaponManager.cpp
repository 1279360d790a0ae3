#include "game/weapons/WeaponManager.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/services/NativeLocale.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponSpear.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const std::array<const char*, WeaponManager::TemplateCount> WeaponManager::TemplateNames{
    "SpearEnemy",       "Arrow",         "FireballMissile", "FireballExplosion", "IceballMissile",
    "IceballExplosion", "Grenade",       "SpearHeadless",   "GunBullet",         "HeadMage",
    "WeaponBubble",     "MarksmanArrow", "SpearParaboy",    "SpearAxeman",       "SpearFisherman",
    "BloodSpear",       "BloodHead",     "BloodHeadBroken"};

namespace {

constexpr Vec3 BloodHeadBrokenPosition{0, 131, 0};
// The broken-head blood sprays up from the neck, along the head's y axis.
constexpr float BloodHeadBrokenRotation = 90;
// The head blood sprays back toward where the projectile came from.
constexpr float BloodHeadTurn = 180;
constexpr engine::Color ChinaBloodColor{0, 1, 0, 1};

engine::Scene& CurrentScene() {
    return engine::Engine::Get().GetScene();
}

float DegreesOf(Vec2 direction) {
    return direction.SqrLength() > 0 ? std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg : 0.0f;
}

// The gravity scale of the template's physics body, read from an instance that never wakes: it is built
// under an inactive holder and taken away again.
float ReadGravityScale(const engine::Template* source, GameObject& holder) {
    if (source == nullptr) {
        return 1;
    }
    GameObject* probe = source->Instantiate(CurrentScene(), &holder);
    const auto* body = probe->GetComponentInChildren<engine::Rigidbody2D>(true);
    if (body == nullptr) {
        engine::Log::Warning("template {} has no physics body; its gravity scale is taken as 1",
                             source->Name());
    }
    return body != nullptr ? body->GravityScale() : 1.0f;
}

// The local scale under parent that gives a world size of worldScale (mirroring left out).
Vec3 LocalScaleFor(Vec3 worldScale, const GameObject* parent) {
    Vec3 parentScale = parent != nullptr ? parent->GetTransform().LossyScale() : Vec3{1, 1, 1};
    auto ratio = [](float world, float parentAxis) {
        return parentAxis != 0 ? std::fabs(world / parentAxis) : std::fabs(world);
    };
    return {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
            ratio(worldScale.z, parentScale.z)};
}

// Stand-in flight of a projectile whose component comes later: the same launch as the spear's, and no
// contact handling.
void LaunchPlaceholder(GameObject* obj, Vec2 direction, float force, bool keepGravity) {
    if (obj == nullptr) {
        return;
    }
    if (auto* body = obj->GetComponent<engine::Rigidbody2D>()) {
        ProjectileLaunch launch;
        launch.Launch(*body, direction, force, keepGravity ? body->GravityScale() : 0.0f);
    }
}

// The launch direction of a kind: the object's local rotation applied to +x (or to -x when backward).
Vec2 FacingOf(const GameObject& obj, bool backward) {
    float radians = obj.GetTransform().LocalEulerZ() * engine::Mathf::Deg2Rad;
    Vec2 facing{std::cos(radians), std::sin(radians)};
    return backward ? -facing : facing;
}

void SilenceClickAreas() {
    int clickArea = engine::Layers::NameToLayer(WeaponManager::ClickAreaLayer);
    if (clickArea < 0) {
        return;
    }
    for (int layer = 0; layer < engine::Layers::Count; ++layer) {
        engine::PhysicsWorld::Get().SetLayerCollision(clickArea, layer, false);
    }
}

} // namespace

void WeaponManager::Init(GameObject* parentTrans) {
    _parentTrans = parentTrans;
    // Blood is drawn in another colour for players in China.
    _isChina = NativeLocale::GetCountryCode() == "cn";
    _weaponList.clear();
    _bossHitWeaponList.clear();
    const ResArchiveManager* archive = ResArchiveManager::Instance();
    if (archive == nullptr) {
        engine::Log::Error(
            "WeaponManager.Init: the resource registry is not there; no projectile can be made");
    }
    for (std::size_t i = 0; i < TemplateCount; ++i) {
        _templates[i] = archive != nullptr ? archive->GetTemplate(TemplateNames[i]) : nullptr;
    }
    GameObject* holder = CurrentScene().CreateObject("WeaponManagerProbe");
    holder->SetActive(false);
    _spearGravityScale = ReadGravityScale(Get(SpearEnemy), *holder);
    _arrowGravityScale = ReadGravityScale(Get(Arrow), *holder);
    _fireballGravityScale = ReadGravityScale(Get(FireballMissile), *holder);
    _grenadeGravityScale = ReadGravityScale(Get(Grenade), *holder);
    _headMageGravityScale = ReadGravityScale(Get(HeadMage), *holder);
    engine::Destroy(holder);
    SilenceClickAreas();
    _isShowBlood = engine::Prefs::GetInt(ShowBloodKey, 1) == 1;
}

// ---- projectiles ----

GameObject* WeaponManager::Record(GameObject* obj) {
    if (obj != nullptr) {
        _weaponList.emplace_back(obj);
    }
    return obj;
}

GameObject* WeaponManager::CreateFromHand(const engine::Template* source, const GameObject& templateTrans,
                                          const char* name, bool takeHandScale) {
    if (source == nullptr) {
        engine::Log::Error("WeaponManager: no template for {}", name);
        return nullptr;
    }
    GameObject* obj = source->Instantiate(CurrentScene(), _parentTrans.Get());
    obj->SetName(name);
    const engine::Transform& hand = templateTrans.GetTransform();
    engine::Transform& transform = obj->GetTransform();
    transform.SetPosition(hand.Position());
    // The hand's weapon points along the hand's x axis as drawn, also on a mirrored rig.
    transform.SetEulerZ(DegreesOf(hand.LocalToWorld().ApplyVector({1, 0})));
    if (takeHandScale) {
        transform.SetLocalScale(LocalScaleFor(hand.LossyScale(), _parentTrans.Get()));
    }
    return Record(obj);
}

GameObject* WeaponManager::CreateAt(const engine::Template* source, Vec3 pos, const char* name) {
    if (source == nullptr) {
        engine::Log::Error("WeaponManager: no template for {}", name);
        return nullptr;
    }
    GameObject* obj = source->Instantiate(CurrentScene(), _parentTrans.Get());
    obj->SetName(name);
    obj->GetTransform().SetPosition(pos);
    return Record(obj);
}

GameObject* WeaponManager::CreateSpear(const GameObject& templateTrans, float force, bool isPlayer,
                                       RoleBase* role, int weaponId) {
    const engine::Template* source =
        isPlayer ? EquipmentResManager::Instance().GetWeapon(weaponId) : Get(SpearEnemy);
    int damage =
        isPlayer ? EquipmentDataManager::Instance().GetOneWeaponDamage(weaponId, -1) : EnemySpearDamage;
    GameObject* obj = CreateFromHand(source, templateTrans, "spear", true);
    if (obj == nullptr) {
        return nullptr;
    }
    if (auto* spear = obj->GetComponent<WeaponSpear>()) {
        spear->Init(force, isPlayer, role, damage);
    } else {
        engine::Log::Error("WeaponManager: the spear template {} has no WeaponSpear", source->Name());
    }
    return obj;
}

void WeaponManager::CreateEnemyKindSpear(TemplateIndex index, const char* name,
                                         const GameObject& templateTrans, float force, bool isPlayer,
                                         RoleBase* role) {
    GameObject* obj = CreateFromHand(Get(index), templateTrans, name, true);
    if (obj == nullptr) {
        return;
    }
    if (auto* spear = obj->GetComponent<WeaponSpear>()) {
        spear->Init(force, isPlayer, role, EnemySpearDamage);
    }
}

void WeaponManager::CreateHeadlessSpear(const GameObject& templateTrans, float force, bool isPlayer,
                                        RoleBase* role) {
    CreateEnemyKindSpear(SpearHeadless, "headlessspear", templateTrans, force, isPlayer, role);
}

void WeaponManager::CreateParaboySpear(const GameObject& templateTrans, float force, bool isPlayer,
                                       RoleBase* role) {
    CreateEnemyKindSpear(SpearParaboy, "paraboyspear", templateTrans, force, isPlayer, role);
}

void WeaponManager::CreateAxemanSpear(const GameObject& templateTrans, float force, bool isPlayer,
                                      RoleBase* role) {
    CreateEnemyKindSpear(SpearAxeman, "axemanspear", templateTrans, force, isPlayer, role);
}

void WeaponManager::CreateFishermanSpear(const GameObject& templateTrans, float force, bool isPlayer,
                                         RoleBase* role) {
    CreateEnemyKindSpear(SpearFisherman, "fishermanspear", templateTrans, force, isPlayer, role);
}

// Placeholders until arrows, grenades and bullets are built: made, placed and launched, no contacts.
void WeaponManager::CreateArrow(const GameObject& templateTrans, float force, bool /*isPlayer*/,
                                RoleBase* /*role*/) {
    GameObject* obj = CreateFromHand(Get(Arrow), templateTrans, "arrow", true);
    LaunchPlaceholder(obj, obj != nullptr ? FacingOf(*obj, true) : Vec2{}, force, true);
}

void WeaponManager::CreateGrenade(const GameObject& templateTrans, float force, bool /*isPlayer*/,
                                  RoleBase* /*role*/) {
    GameObject* obj = CreateFromHand(Get(Grenade), templateTrans, "grenade", true);
    LaunchPlaceholder(obj, obj != nullptr ? FacingOf(*obj, false) : Vec2{}, force, true);
}

void WeaponManager::CreateGunBullet(const GameObject& templateTrans, float force, bool /*isPlayer*/,
                                    RoleBase* /*role*/) {
    GameObject* obj = CreateFromHand(Get(GunBullet), templateTrans, "gunbullet", true);
    LaunchPlaceholder(obj, obj != nullptr ? FacingOf(*obj, true) : Vec2{}, force, false);
}

void WeaponManager::CreateMarksmanArrow(const GameObject& templateTrans, float force, bool /*isPlayer*/,
                                        RoleBase* /*role*/) {
    GameObject* obj = CreateFromHand(Get(MarksmanArrow), templateTrans, "marksmanarrow", true);
    LaunchPlaceholder(obj, obj != nullptr ? FacingOf(*obj, true) : Vec2{}, force, false);
}

// Placeholders until fireballs, ice balls, heads and bubbles are built.
void WeaponManager::CreateFireball(const GameObject& templateTrans, float force, bool /*isPlayer*/,
                                   RoleBase* /*role*/) {
    GameObject* obj = CreateFromHand(Get(FireballMissile), templateTrans, "fireball", false);
    LaunchPlaceholder(obj, obj != nullptr ? FacingOf(*obj, false) : Vec2{}, force, true);
}

void WeaponManager::CreateIceball(const GameObject& templateTrans, float force, bool /*isPlayer*/,
                                  RoleBase* /*role*/) {
    GameObject* obj = CreateFromHand(Get(IceballMissile), templateTrans, "iceball", false);
    LaunchPlaceholder(obj, obj != nullptr ? FacingOf(*obj, false) : Vec2{}, force, true);
}

void WeaponManager::CreateHeadMage(Vec3 pos, float force, bool /*isPlayer*/, RoleBase* /*role*/) {
    LaunchPlaceholder(CreateAt(Get(HeadMage), pos, "headmage"), {-1, 0}, force, true);
}

void WeaponManager::CreateBubble(Vec3 pos, float scale, RoleBase* /*role*/, RoleBase* /*targetRole*/) {
    if (GameObject* obj = CreateAt(Get(WeaponBubble), pos, "bubble")) {
        obj->GetTransform().SetLocalScale({scale, scale, scale});
    }
}

// ---- blood and explosions ----

GameObject* WeaponManager::CreateBloodObject(TemplateIndex index, GameObject* parent) {
    const engine::Template* source = Get(index);
    if (!_isShowBlood || source == nullptr) {
        return nullptr;
    }
    GameObject* obj = source->Instantiate(CurrentScene(), parent);
    if (_isChina) {
        if (auto* particles = obj->GetComponentInChildren<engine::ParticleSystem>(true)) {
            particles->SetStartColor(ChinaBloodColor);
        }
    }
    return obj;
}

void WeaponManager::CreateBlood(Vec3 pos, Vec2 right) {
    GameObject* obj = CreateBloodObject(BloodSpear, nullptr);
    if (obj == nullptr) {
        return;
    }
    obj->GetTransform().SetPosition(pos);
    obj->GetTransform().SetEulerZ(DegreesOf(right));
    engine::Destroy(obj, BloodLifetime);
}

void WeaponManager::CreateBloodHead(GameObject& parentTrans, Vec3 pos, float rotate) {
    GameObject* obj = CreateBloodObject(BloodHead, &parentTrans);
    if (obj == nullptr) {
        return;
    }
    obj->SetName("BloodHead");
    obj->GetTransform().SetPosition(pos);
    obj->GetTransform().SetEulerZ(rotate + BloodHeadTurn);
}

void WeaponManager::CreateBloodHeadBroken(GameObject& parentTrans) {
    GameObject* obj = CreateBloodObject(BloodHeadBroken, &parentTrans);
    if (obj == nullptr) {
        return;
    }
    obj->GetTransform().SetLocalPosition(BloodHeadBrokenPosition);
    obj->GetTransform().SetLocalEulerZ(BloodHeadBrokenRotation);
}

void WeaponManager::CreateExplosion(TemplateIndex index, Vec3 pos, bool isScale) {
    const engine::Template* source = Get(index);
    if (source == nullptr) {
        engine::Log::Error("WeaponManager: no template for {}", TemplateNames[index]);
        return;
    }
    GameObject* obj = source->Instantiate(CurrentScene(), nullptr);
    obj->GetTransform().SetPosition(pos);
    if (isScale) {
        obj->GetTransform().SetLocalScale(obj->GetTransform().LocalScale() * 2);
    }
    engine::Destroy(obj, ExplosionLifetime);
}

void WeaponManager::CreateFireballExplosion(Vec3 pos, bool isScale) {
    CreateExplosion(FireballExplosion, pos, isScale);
}

void WeaponManager::CreateIceballExplosion(Vec3 pos, bool isScale) {
    CreateExplosion(IceballExplosion, pos, isScale);
}

// ---- boss hits, reset, blood setting ----

void WeaponManager::AddBossHitWeapon(GameObject* obj) {
    if (_bossHitWeaponList.size() >= MaxBossHitWeapons) {
        if (GameObject* oldest = _bossHitWeaponList.front().Get()) {
            engine::Destroy(oldest);
        }
        _bossHitWeaponList.erase(_bossHitWeaponList.begin());
    }
    _bossHitWeaponList.emplace_back(obj);
}

void WeaponManager::ClearHitBossWeaponList() {
    _bossHitWeaponList.clear();
}

void WeaponManager::Reset() {
    for (const engine::Ref<GameObject>& weapon : _weaponList) {
        if (GameObject* obj = weapon.Get()) {
            engine::Destroy(obj);
        }
    }
    _weaponList.clear();
}

void WeaponManager::SetIsShowBlood(bool isShowBlood) {
    _isShowBlood = isShowBlood;
    engine::Prefs::SetInt(ShowBloodKey, isShowBlood ? 1 : 0);
}
