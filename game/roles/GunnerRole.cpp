#include "game/roles/GunnerRole.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/roles/ProjectileLauncher.h"

namespace {

constexpr float GunnerAngleLimit = 30.0f;
// The weapon point is turned this much from its mount, so that OffsetWeaponTrans(0) fires along the barrel.
constexpr float WeaponPointTurn = 90.0f;

// The angle of a world direction in the axes of obj's transform (of the world without one).
float AngleIn(const engine::GameObject* obj, engine::Vec2 worldDirection) {
    engine::Vec2 local = obj != nullptr
                             ? obj->GetTransform().LocalToWorld().Inverse().ApplyVector(worldDirection)
                             : worldDirection;
    return std::atan2(local.y, local.x) * engine::Mathf::Rad2Deg;
}

} // namespace

engine::Vec2 GunnerRole::AimDirection(float angle) {
    const float radians = angle * engine::Mathf::Deg2Rad;
    return {-std::sin(radians), std::cos(radians)};
}

GunnerRole::GunnerRole() = default;

void GunnerRole::Awake() {
    SetHp(DefaultHp);
    MinEulerAngle = -GunnerAngleLimit;
    MaxEulerAngle = GunnerAngleLimit;
    SetStatus(false);
    SetUpperBodyAngle(0);
}

void GunnerRole::SetUpperBodyAngle(float angle) {
    if (IsDead || !UpperTrans || !std::isfinite(angle)) {
        return;
    }
    _upperBodyAngle = angle;
    // The upper body turns in its parent's axes; the gun sits at its own angle within the upper body.
    const float inParent = AngleIn(UpperTrans->Parent(), AimDirection(angle));
    UpperTrans->GetTransform().SetLocalEulerZ(engine::Mathf::NormalizeAngle(inParent - BarrelAngleInUpper()));
}

float GunnerRole::BarrelAngleInUpper() const {
    if (!GunTrans) {
        return 0;
    }
    return AngleIn(UpperTrans.Get(), GunTrans->GetTransform().LocalToWorld().ApplyVector({1, 0}));
}

void GunnerRole::Attack(bool isPlayer, float force) {
    if (IsDead || !WeaponTrans) {
        return;
    }
    ProjectileLauncher::Current().CreateProjectile(Projectile, *WeaponTrans, force, isPlayer, this);
}

void GunnerRole::OffsetWeaponTrans(float v) {
    if (WeaponTrans) {
        WeaponTrans->GetTransform().SetLocalEulerZ(v - WeaponPointTurn);
    }
}

void GunnerRole::ReleaseWeapon() {
    DropToPhysics(GunTrans);
}
