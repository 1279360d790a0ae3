/*
 * Makes projectiles, blood and explosions from templates and sets the projectiles moving. Init has
 * to run first, because it fills the projectile table, the effect templates and the container that
 * later calls read. A request by name then goes through Lookup, Instantiate, a placing step and
 * Launch, which hands the object to its own component or gives it a plain flight. The player's
 * spear skips the table and takes its template from the equipment registry. Projectiles are
 * recorded in _weaponList so that Reset can remove them; blood and explosions are not recorded
 * there.
 */
#include "game/weapons/WeaponManager.h"

#include <algorithm>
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
#include "game/data/ProjectileTable.h"
#include "game/services/NativeLocale.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponGunBullet.h"
#include "game/weapons/WeaponShot.h"
#include "game/weapons/WeaponSpear.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Same order as EffectIndex: Init loads template i from name i, so a new effect goes into both at
// the same place.
const std::array<const char*, WeaponManager::EffectCount> WeaponManager::EffectTemplateNames{
    "FireballExplosion", "IceballExplosion", "BloodSpear", "BloodHead", "BloodHeadBroken"};

namespace {

// In the parent's local space, so the spray keeps its place on the head as the head moves and
// turns.
constexpr Vec3 BloodHeadBrokenPosition{0, 131, 0};
// The broken-head blood sprays up from the neck, along the head's y axis.
constexpr float BloodHeadBrokenRotation = 90;
// The head blood sprays back toward where the projectile came from.
constexpr float BloodHeadTurn = 180;
// Green, set as the particles' start colour when NativeLocale::IsChina() was true at Init.
constexpr engine::Color ChinaBloodColor{0, 1, 0, 1};
// SpearGravityScale in the header reads the same table row, so aiming and flight use one gravity
// scale. Change both names together.
constexpr std::string_view EnemySpear = "SpearEnemy";
const std::string PlayerSpearName = "spear";

engine::Scene& CurrentScene() {
    return engine::Engine::Get().GetScene();
}

// World angle from the x axis: (0, 1) gives 90 and (-1, 0) gives 180. A zero vector has no
// direction and gives 0.
float DegreesOf(Vec2 direction) {
    return direction.SqrLength() > 0 ? std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg : 0.0f;
}

// The gravity scale of the template's physics body, read from an instance that never wakes: it is built
// under an inactive holder and taken away again.
float ReadGravityScale(const engine::Template* source, GameObject& holder) {
    // The row is kept with a neutral scale; the missing template is reported when someone asks for
    // the projectile.
    if (source == nullptr) {
        return 1;
    }
    // The probe is left under the holder. Init destroys the holder once all rows are read.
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
    // Worked per axis: a world size of 3 under a parent scale of 2 or -2 gives 1.5. A parent axis
    // of 0 cannot be divided by, so the world size itself is used.
    auto ratio = [](float world, float parentAxis) {
        return parentAxis != 0 ? std::fabs(world / parentAxis) : std::fabs(world);
    };
    return {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
            ratio(worldScale.z, parentScale.z)};
}

// Stand-in flight of a projectile whose component comes later: the same launch as the spear's with the
// template's gravity scale, and no contact handling.
void LaunchPlaceholder(GameObject& obj, Vec2 direction, float force) {
    // An object without a physics body is not launched and no error is logged.
    if (auto* body = obj.GetComponent<engine::Rigidbody2D>()) {
        ProjectileLaunch launch;
        launch.Launch(*body, direction, force, body->GravityScale());
    }
}

// The launch direction of a kind: the object's local rotation applied to +x (or to -x when backward).
Vec2 FacingOf(const GameObject& obj, bool backward) {
    // Reads the object's rotation, so the object must be placed before this is called. At 90
    // degrees the result is (0, 1), or (0, -1) when backward.
    float radians = obj.GetTransform().LocalEulerZ() * engine::Mathf::Deg2Rad;
    Vec2 facing{std::cos(radians), std::sin(radians)};
    return backward ? -facing : facing;
}

void SilenceClickAreas() {
    int clickArea = engine::Layers::NameToLayer(WeaponManager::ClickAreaLayer);
    if (clickArea < 0) {
        return;
    }
    // Runs over all layers, the click layer included, so two click areas make no contact with each
    // other either.
    for (int layer = 0; layer < engine::Layers::Count; ++layer) {
        engine::PhysicsWorld::Get().SetLayerCollision(clickArea, layer, false);
    }
}

} // namespace

void WeaponManager::Init(GameObject* parentTrans) {
    _parentTrans = parentTrans;
    _isChina = NativeLocale::IsChina();
    // Drops the references without destroying the objects behind them; destroying recorded
    // projectiles is the job of Reset.
    _weaponList.clear();
    _bossHitWeaponList.clear();
    // Init carries on without the registry: effect templates become null, gravity scales fall back
    // to 1, and a table projectile comes back as null when requested.
    const ResArchiveManager* archive = ResArchiveManager::Instance();
    if (archive == nullptr) {
        engine::Log::Error(
            "WeaponManager.Init: the resource registry is not there; no projectile can be made");
    }
    for (std::size_t i = 0; i < EffectCount; ++i) {
        _effectTemplates[i] = archive != nullptr ? archive->GetTemplate(EffectTemplateNames[i]) : nullptr;
    }
    GameObject* holder = CurrentScene().CreateObject("WeaponManagerProbe");
    // Must come before LoadProjectiles, or the probes would wake and run their components'
    // start-up code.
    holder->SetActive(false);
    LoadProjectiles(*holder);
    engine::Destroy(holder);
    SilenceClickAreas();
    // With nothing stored the default of 1 applies, so blood shows until another value is saved.
    _isShowBlood = engine::Prefs::GetInt(ShowBloodKey, 1) == 1;
}

void WeaponManager::LoadProjectiles(GameObject& probeHolder) {
    const ResArchiveManager* archive = ResArchiveManager::Instance();
    _projectiles.clear();
    const ProjectileTable table = ProjectileTable::Load();
    if (table.Defs().empty()) {
        engine::Log::Error("WeaponManager.Init: {} has no rows; no enemy projectile can be made",
                           ProjectileTable::TableName);
    }
    for (const ProjectileDef& def : table.Defs()) {
        const engine::Template* source = archive != nullptr ? archive->GetTemplate(def.Template) : nullptr;
        // The definition is copied into the entry, because the table is a local that ends with
        // this method. A row without a template is stored too, so Lookup still finds its name.
        _projectiles.push_back({def, source, ReadGravityScale(source, probeHolder)});
    }
}

// Matches the template name, not def.Name, and the first of two equal rows wins. The pointer leads
// into _projectiles and is valid until LoadProjectiles fills that vector again.
const WeaponManager::Projectile* WeaponManager::Lookup(std::string_view name) const {
    auto found = std::find_if(_projectiles.begin(), _projectiles.end(), [name](const Projectile& projectile) {
        return projectile.def.Template == name;
    });
    return found != _projectiles.end() ? &*found : nullptr;
}

float WeaponManager::GravityScale(std::string_view projectile) const {
    const Projectile* found = Lookup(projectile);
    return found != nullptr ? found->gravityScale : 1.0f;
}

// ---- projectiles ----

GameObject* WeaponManager::Instantiate(const engine::Template* source, const std::string& name) {
    if (source == nullptr) {
        engine::Log::Error("WeaponManager: no template for {}", name);
        return nullptr;
    }
    GameObject* obj = source->Instantiate(CurrentScene(), _parentTrans.Get());
    obj->SetName(name);
    // Recorded before placing and launching, so Reset also reaches a projectile whose launch
    // failed.
    _weaponList.emplace_back(obj);
    return obj;
}

// Mirroring goes into the angle and not the scale: a hand flipped along x maps (1, 0) to (-1, 0),
// half a turn, while LocalScaleFor keeps sizes positive. Position and angle are world values,
// whatever the container's pose.
void WeaponManager::PlaceAtHand(GameObject& obj, const GameObject& templateTrans, bool takeHandScale) const {
    const engine::Transform& hand = templateTrans.GetTransform();
    engine::Transform& transform = obj.GetTransform();
    transform.SetPosition(hand.Position());
    // The hand's weapon points along the hand's x axis as drawn, also on a mirrored rig.
    transform.SetEulerZ(DegreesOf(hand.LocalToWorld().ApplyVector({1, 0})));
    // Otherwise the projectile keeps the scale of its template.
    if (takeHandScale) {
        transform.SetLocalScale(LocalScaleFor(hand.LossyScale(), _parentTrans.Get()));
    }
}

// The damage reaches just the Spear rule; the other rules do not pass it on.
void WeaponManager::Launch(GameObject& obj, ProjectileDef::LaunchRule rule, float force, bool isPlayer,
                           RoleBase* role, int damage) {
    switch (rule) {
    case ProjectileDef::LaunchRule::Spear:
        if (auto* spear = obj.GetComponent<WeaponSpear>()) {
            spear->Init(force, isPlayer, role, damage);
        } else {
            // The object still exists and is returned to the caller, but it gets no launch.
            engine::Log::Error("WeaponManager: the spear {} has no WeaponSpear", obj.Name());
        }
        break;
    case ProjectileDef::LaunchRule::Forward:
    case ProjectileDef::LaunchRule::Backward: {
        const Vec2 direction = FacingOf(obj, rule == ProjectileDef::LaunchRule::Backward);
        // A bullet takes its heading from the object's own -x axis, so direction matters just to
        // the two branches after it. With neither component the plain launch is used, and isPlayer
        // and role are dropped.
        if (auto* bullet = obj.GetComponent<WeaponGunBullet>()) {
            bullet->Init(force, isPlayer, role);
        } else if (auto* shot = obj.GetComponent<WeaponShot>()) {
            shot->Init(direction, force, isPlayer, role);
        } else {
            LaunchPlaceholder(obj, direction, force);
        }
        break;
    }
    // A fixed direction, whatever the object's rotation.
    case ProjectileDef::LaunchRule::Left:
        LaunchPlaceholder(obj, {-1, 0}, force);
        break;
    case ProjectileDef::LaunchRule::None:
        break;
    }
}

// A given hand decides the pose and pos is then ignored. Null comes back for an unknown name or a
// missing template, each logged, so callers must check before using the object.
GameObject* WeaponManager::Create(std::string_view projectile, const GameObject* templateTrans, Vec3 pos,
                                  float force, bool isPlayer, RoleBase* role) {
    const Projectile* found = Lookup(projectile);
    if (found == nullptr) {
        engine::Log::Error("WeaponManager: no projectile {} in {}", projectile, ProjectileTable::TableName);
        return nullptr;
    }
    GameObject* obj = Instantiate(found->source, found->def.Name);
    if (obj == nullptr) {
        return nullptr;
    }
    // Placing comes before Launch because the launch direction is read from the object's rotation.
    if (templateTrans != nullptr) {
        PlaceAtHand(*obj, *templateTrans, found->def.TakesHandScale);
    } else {
        // Rotation and scale stay as the template has them, so a Forward or Backward launch
        // follows the template's own angle.
        obj->GetTransform().SetPosition(pos);
    }
    Launch(*obj, found->def.Launch, force, isPlayer, role, EnemySpearDamage);
    return obj;
}

GameObject* WeaponManager::CreateProjectile(std::string_view projectile, const GameObject& templateTrans,
                                            float force, bool isPlayer, RoleBase* role) {
    return Create(projectile, &templateTrans, {}, force, isPlayer, role);
}

GameObject* WeaponManager::CreateProjectileAt(std::string_view projectile, Vec3 pos, float force,
                                              bool isPlayer, RoleBase* role) {
    return Create(projectile, nullptr, pos, force, isPlayer, role);
}

GameObject* WeaponManager::CreateSpear(const GameObject& templateTrans, float force, bool isPlayer,
                                       RoleBase* role, int weaponId) {
    // Enemies share one table spear, so weaponId plays no part for them.
    if (!isPlayer) {
        return CreateProjectile(EnemySpear, templateTrans, force, false, role);
    }
    // The equipped weapon flies as a spear, named and sized as the enemies' spear.
    GameObject* obj = Instantiate(EquipmentResManager::Instance().GetWeapon(weaponId), PlayerSpearName);
    if (obj != nullptr) {
        // The player's weapon has no table row to say whether it takes the hand's size, so true is
        // passed here.
        PlaceAtHand(*obj, templateTrans, true);
        LaunchPlayerSpear(*obj, force, role, weaponId);
    }
    return obj;
}

GameObject* WeaponManager::CreatePlayerSpearAt(int weaponId, Vec3 localPosition, float localDegrees,
                                               Vec3 worldScale, float force, RoleBase* role) {
    GameObject* obj = Instantiate(EquipmentResManager::Instance().GetWeapon(weaponId), PlayerSpearName);
    if (obj != nullptr) {
        engine::Transform& transform = obj->GetTransform();
        transform.SetLocalPosition(localPosition);
        transform.SetLocalEulerZ(localDegrees);
        // Pose and size come in different spaces: the first two are local to the container, the
        // size is a world size. Under a container scale of 2, a world size of 1 becomes 0.5.
        transform.SetLocalScale(LocalScaleFor(worldScale, _parentTrans.Get()));
        LaunchPlayerSpear(*obj, force, role, weaponId);
    }
    return obj;
}

// Uses the Spear rule, so the weapon's template needs a WeaponSpear to fly.
void WeaponManager::LaunchPlayerSpear(GameObject& obj, float force, RoleBase* role, int weaponId) {
    Launch(obj, ProjectileDef::LaunchRule::Spear, force, true, role,
           EquipmentDataManager::Instance().GetOneWeaponDamage(weaponId, -1));
}

void WeaponManager::CreateBubble(Vec3 pos, float scale, RoleBase* role, RoleBase* /*targetRole*/) {
    if (GameObject* obj = CreateProjectileAt("WeaponBubble", pos, 0, false, role)) {
        // Replaces the template's scale after the launch. It is a local scale, so the container's
        // scale multiplies it.
        obj->GetTransform().SetLocalScale({scale, scale, scale});
    }
}

// ---- blood and explosions ----

GameObject* WeaponManager::CreateBloodObject(EffectIndex index, GameObject* parent) {
    const engine::Template* source = Get(index);
    // Null is a normal result when blood is switched off, so nothing is logged and callers simply
    // return.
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
    // Made without a parent, so the spray stays where the hit was while the body moves on, and
    // needs its own timer to go away.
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
    // World angle, although the object hangs under the head: a rotate of 30 gives 210.
    obj->GetTransform().SetEulerZ(rotate + BloodHeadTurn);
}

void WeaponManager::CreateBloodHeadBroken(GameObject& parentTrans) {
    GameObject* obj = CreateBloodObject(BloodHeadBroken, &parentTrans);
    if (obj == nullptr) {
        return;
    }
    // Local pose here, unlike CreateBloodHead, because the neck is a fixed spot on the head and
    // not a hit point.
    obj->GetTransform().SetLocalPosition(BloodHeadBrokenPosition);
    obj->GetTransform().SetLocalEulerZ(BloodHeadBrokenRotation);
}

void WeaponManager::CreateExplosion(EffectIndex index, Vec3 pos, bool isScale) {
    const engine::Template* source = Get(index);
    // Logged, unlike for blood, since no setting hides explosions and a null template here means a
    // failed load.
    if (source == nullptr) {
        engine::Log::Error("WeaponManager: no template for {}", EffectTemplateNames[index]);
        return;
    }
    GameObject* obj = source->Instantiate(CurrentScene(), nullptr);
    obj->GetTransform().SetPosition(pos);
    if (isScale) {
        // Doubles the template's own scale, so 1.5 becomes 3.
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
    // Oldest first: at three entries the front one goes before the new one is added, so the list
    // stays at three. If the front weapon is already gone, just its entry is erased.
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
    // Projectiles that are already destroyed read as null and are skipped. The boss list is left
    // as it is.
    for (const engine::Ref<GameObject>& weapon : _weaponList) {
        if (GameObject* obj = weapon.Get()) {
            engine::Destroy(obj);
        }
    }
    _weaponList.clear();
}

void WeaponManager::SetIsShowBlood(bool isShowBlood) {
    // Applies to blood made from now on; sprays already in the scene stay.
    _isShowBlood = isShowBlood;
    engine::Prefs::SetInt(ShowBloodKey, isShowBlood ? 1 : 0);
}
