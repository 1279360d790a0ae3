/*
 * Draws whether a weapon's effect fires on a throw and gives the subclasses the tools to carry it
 * out. The draw sets _isEffect and the marker, and the hit hooks later read _isEffect and
 * _isThrough to decide whether the marker stays. The remaining helpers read the spear's thrower,
 * speed and pose, which feed the making of copies and pictures.
 */
#include "game/weapons/WeaponEffectBase.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "game/data/EquipmentDataManager.h"
#include "game/services/DebugSwitch.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/WeaponFeedback.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpear.h"

void WeaponEffectBase::JudgeEffect() {
    bool isFirstUse = TakeFirstUse();
    int chance = ChancePercent();
    // Range leaves out its upper end, so the draw is 0 to 99: a chance of 50 fires on 0 to 49, 0
    // never fires and 100 always does.
    if (isFirstUse || engine::Random::Shared().Range(0, 100) < chance) {
        SetEffect();
    } else {
        ShowMarker(false);
    }
}

bool WeaponEffectBase::TakeFirstUse() {
    // Returning here records nothing, so a weapon thrown outside a running level keeps its first
    // use for later.
    if (Id == 1 || !WeaponFeedback::Current().IsLevelRunning()) {
        return false;
    }
    std::map<int, int>& firstUse = EquipmentDataManager::Instance().WeaponFirstUseDic;
    // Indexing the map adds a missing id with the value 0, so a weapon it has no entry for counts
    // as unused.
    if (firstUse[Id] != 0) {
        return false;
    }
    firstUse[Id] = 1;
    // The map answers for the rest of this run, while the preference stores the same fact under a
    // key per weapon, such as WeaponFirstUse3 for id 3.
    engine::Prefs::SetInt(FirstUseKey + std::to_string(Id), 1);
    return true;
}

int WeaponEffectBase::ChancePercent() const {
    if (DebugSwitch::IsDebug) {
        return DebugChance;
    }
    return EquipmentDataManager::Instance().GetOneWeaponEffectProbability(Id, -1);
}

void WeaponEffectBase::HitEnemy(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) {
    KeepMarkerOnlyWhenThrough();
}

void WeaponEffectBase::HitOther(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) {
    KeepMarkerOnlyWhenThrough();
}

void WeaponEffectBase::HitSuperBoss(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/,
                                    int /*damage*/) {
    KeepMarkerOnlyWhenThrough();
}

void WeaponEffectBase::SetNotEffect() {
    // Piercing is left as it was, so a weapon already set to pierce keeps its marker although its
    // effect is now off.
    _isEffect = false;
    ShowMarker(_isThrough);
}

void WeaponEffectBase::SetEffect() {
    _isEffect = true;
    ShowMarker(true);
}

void WeaponEffectBase::ShowMarker(bool visible) {
    if (EffectHasObj) {
        EffectHasObj->SetActive(visible);
    }
}

void WeaponEffectBase::KeepMarkerOnlyWhenThrough() {
    // With the effect off, the marker is left alone, since the draw or SetNotEffect has already
    // set it.
    if (_isEffect) {
        ShowMarker(_isThrough);
    }
}

void WeaponEffectBase::LogFired() const {
    engine::Log::Info("weapon effect {} fired", Id);
}

WeaponSpear* WeaponEffectBase::Spear() const {
    return GetGameObject().GetComponent<WeaponSpear>();
}

RoleBase* WeaponEffectBase::Thrower() const {
    const WeaponSpear* spear = Spear();
    return spear != nullptr ? spear->Role() : nullptr;
}

float WeaponEffectBase::Speed() const {
    const WeaponSpear* spear = Spear();
    const engine::Rigidbody2D* body = spear != nullptr ? spear->Body() : nullptr;
    return body != nullptr ? body->Velocity().Length() : 0;
}

engine::Vec3 WeaponEffectBase::StrikePoint() const {
    const auto* collider = GetGameObject().GetComponent<engine::Collider2D>();
    const engine::Vec2 offset = collider != nullptr ? collider->Offset() : engine::Vec2{};
    // The offset is in the weapon's local space, so the transform applies the weapon's rotation
    // and scale to it as well as its position.
    return GetTransform().TransformPoint({offset.x, offset.y, 0});
}

WeaponEffectBase::ContainerPose WeaponEffectBase::PoseInContainer() const {
    const engine::Transform& weapon = GetTransform();
    const engine::GameObject* container = WeaponManager::Instance().ParentTrans();
    if (container == nullptr) {
        // With no container, the world pose stands in for the local one.
        return {weapon.Position(), weapon.EulerZ()};
    }
    const engine::Affine2 toContainer = container->GetTransform().LocalToWorld().Inverse();
    // The heading is carried over as a vector, so the container's position has no part in it. A
    // result of (0, 1) gives 90 degrees below.
    const engine::Vec2 facing = toContainer.ApplyVector(weapon.Right());
    return {container->GetTransform().InverseTransformPoint(weapon.Position()),
            std::atan2(facing.y, facing.x) * engine::Mathf::Rad2Deg};
}

engine::GameObject* WeaponEffectBase::CreateSpearCopy(const ContainerPose& pose, float force,
                                                      RoleBase* thrower) const {
    // The world scale is passed because a stuck weapon's local scale is relative to the body part
    // it hangs from.
    return WeaponManager::Instance().CreatePlayerSpearAt(Id, pose.position, pose.degrees,
                                                         GetTransform().LossyScale(), force, thrower);
}

engine::GameObject* WeaponEffectBase::CreatePicture(const std::string& templateName,
                                                    engine::GameObject* parent, engine::Vec3 position,
                                                    double lifetime) {
    ResArchiveManager* archive = ResArchiveManager::Instance();
    engine::GameObject* obj =
        archive != nullptr ? archive->InstantiateTemplate(templateName, parent) : nullptr;
    if (obj != nullptr) {
        obj->GetTransform().SetPosition(position);
        engine::Destroy(obj, lifetime);
    }
    return obj;
}
