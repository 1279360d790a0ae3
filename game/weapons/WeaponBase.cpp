#include "game/weapons/WeaponBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/roles/RoleBase.h"

RoleBase* WeaponBase::Role() const {
    return _role.Get();
}

void WeaponBase::SetRole(RoleBase* role) {
    _role = role;
}

bool WeaponBase::DestroyIfFallenOutOfField() {
    if (GetTransform().Position().y >= FallenOutOfFieldY) {
        return false;
    }
    engine::Destroy(&GetGameObject());
    return true;
}

WeaponBase::Zone WeaponBase::ZoneOf(std::string_view colliderName, engine::Vec3 hurtRatio) {
    if (colliderName.starts_with("Head")) {
        return {hurtRatio.x, HitKind::Head, 1};
    }
    if (colliderName.starts_with("Body")) {
        return {hurtRatio.y, HitKind::Body, 2};
    }
    return {hurtRatio.z, HitKind::Limb, 1};
}

int WeaponBase::ScaledDamage(int damage, float ratio) {
    float scaled = static_cast<float>(damage) * ratio;
    if (!std::isfinite(scaled)) {
        return scaled > 0 ? std::numeric_limits<int>::max() : 0;
    }
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    return static_cast<int>(std::clamp(scaled, -limit, limit));
}
