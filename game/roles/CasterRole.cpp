/*
 * Turns aim angles into a limited upper-body pose, and throws into projectiles by two routes.
 * Attack sends a player's throw to ReadyPlayerThrow, which only records it, and the projectile
 * appears when the animation event runs DelayAttack. An enemy's throw creates its projectile
 * within the call and sets timers that hide the weapon and bring it back. Both routes need
 * WeaponTrans, and a dead body starts no throw.
 */
#include "game/roles/CasterRole.h"
#include "game/roles/ProjectileLauncher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/EquipmentDataManager.h"

namespace {

// A weapon without aim data counts as not kept, so it is hidden once thrown.
bool IsKeptInHand(int weaponId) {
    const WeaponAimConfigData* aim = EquipmentDataManager::Instance().GetWeaponAimConfigData(weaponId);
    return aim != nullptr && aim->KeptInHand;
}

constexpr float PlayerSpearMin = -40.0f;
constexpr float PlayerSpearMax = 48.0f;

} // namespace

CasterRole::CasterRole() {
    RegisterAnimationEvent("DelayAttack", [this] { DelayAttack(); });
}

void CasterRole::Awake() {
    SetHp(DefaultHp);
    // The spear's limits; the waves give an enemy its kind's.
    MinEulerAngle = PlayerSpearMin;
    MaxEulerAngle = PlayerSpearMax;
    SetStatus(false);
}

// Every tag, unknown ones included, also sets IsPlayer, so this is for the player's body only.
void CasterRole::SetMinMaxEulerAngle(int tag) {
    switch (tag) {
    case 1:
        MinEulerAngle = PlayerSpearMin;
        MaxEulerAngle = PlayerSpearMax;
        break;
    case 2:
        MinEulerAngle = -100.0f;
        MaxEulerAngle = -20.0f;
        break;
    default:
        MinEulerAngle = -78.0f;
        MaxEulerAngle = 10.0f;
        break;
    }
    IsPlayer = true;
}

void CasterRole::SetUpperBodyAngle(float angle) {
    // A non-finite aim (a degenerate drag) leaves the arm where it is.
    if (IsDead || !UpperTrans || !std::isfinite(angle)) {
        return;
    }
    // The limits are aim angles, so clamping comes before the rig conversion: under the player's
    // spear limits 60 becomes 48 first.
    const float clamped = std::min(std::max(angle, MinEulerAngle), MaxEulerAngle);
    UpperTrans->GetTransform().SetLocalEulerZ(RigAimAngle(clamped));
}

void CasterRole::Attack(bool isPlayer, float force) {
    if (IsDead) {
        return;
    }
    if (isPlayer) {
        ReadyPlayerThrow(force);
    } else {
        ThrowEnemyWeapon(force);
    }
}

void CasterRole::ReadyPlayerThrow(float force) {
    if (IsDead || !WeaponTrans) {
        return;
    }
    const engine::Transform& weapon = WeaponTrans->GetTransform();
    // The weapon id is copied too, so a change of WeaponId before the release frame does not alter
    // this throw.
    _pendingThrow = PendingThrow{force, true, weapon.Position(), weapon.EulerZ(), WeaponId};
}

void CasterRole::DelayAttack() {
    if (!_pendingThrow) {
        return;
    }
    // Copied and cleared first, so a repeated event launches nothing and a throw whose body has
    // died meanwhile is dropped rather than kept.
    const PendingThrow pending = *_pendingThrow;
    _pendingThrow.reset();
    if (IsDead) {
        return;
    }
    engine::GameObject& marker = Marker();
    marker.GetTransform().SetPosition(pending.position);
    marker.GetTransform().SetEulerZ(pending.eulerZ);
    ProjectileLauncher::Current().CreateSpear(marker, pending.force, pending.isPlayer, this,
                                              pending.weaponId);
    if (!IsKeptInHand(pending.weaponId)) {
        DelayHideWeapon();
    }
}

// Built once and then reused; DelayAttack overwrites its world pose for each throw. The last child
// of the trunk's parent only lends the marker its name.
engine::GameObject& CasterRole::Marker() {
    if (!_trans2) {
        engine::Rigidbody2D* trunk = Body(0);
        engine::GameObject* trunkParent = trunk != nullptr ? trunk->GetGameObject().Parent() : nullptr;
        if (trunkParent != nullptr && trunkParent->ChildCount() > 0) {
            _trans = trunkParent->GetChild(trunkParent->ChildCount() - 1);
        }
        const std::string name = _trans ? _trans->Name() + "Launch" : std::string("Launch");
        engine::GameObject* marker = GetGameObject().GetScene().CreateObject(name, &GetGameObject());
        marker->GetTransform().SetLocalScale({1, 1, 1});
        _trans2 = marker;
    }
    return *_trans2;
}

void CasterRole::ThrowEnemyWeapon(float force) {
    if (!WeaponTrans) {
        return;
    }
    ProjectileLauncher::Current().CreateProjectile(Projectile, *WeaponTrans, force, false, this);
    Invoke("DelayHideWeapon", EnemyHideWeaponDelay, [this] { DelayHideWeapon(); });
    // ShowWeapon does not check for death itself, so the check is made here, when the delay is
    // over.
    Invoke("ShowWeapon", EnemyShowWeaponDelay, [this] {
        if (!IsDead) {
            ShowWeapon();
        }
    });
}

void CasterRole::DelayHideWeapon() {
    if (!IsDead && WeaponTrans) {
        WeaponTrans->SetActive(false);
    }
}

void CasterRole::ShowWeapon() {
    if (WeaponTrans) {
        WeaponTrans->SetActive(true);
    }
}
