#include "game/weapons/WeaponEffect4.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Ballistics.h"
#include "game/weapons/WeaponSpear.h"

void WeaponEffect4::HitEnemy(engine::Collider2D& /*other*/, RoleBase* roleBase) {
    Split(roleBase);
}

void WeaponEffect4::HitSuperBoss(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/, int /*damage*/) {
    Split(nullptr);
}

// A copy made in a character is that character's throw, so it cannot hit it; one made in the boss is the
// thrower's, and spares the boss because this spear has it among those it struck.
void WeaponEffect4::Split(RoleBase* struckRole) {
    if (!_isEffect) {
        return;
    }
    ShowMarker(false);
    if (IsBoundReached()) {
        return;
    }
    ContainerPose pose = PoseInContainer();
    pose.degrees = static_cast<float>(engine::Random::Shared().Range(-MaxTurn, MaxTurn));
    const float force = std::min(Speed(), MaxSpeed) * engine::Ballistics::ForcePerSpeed;
    engine::GameObject* copy = CreateSpearCopy(pose, force, struckRole != nullptr ? struckRole : Thrower());
    if (copy == nullptr) {
        return;
    }
    ++*_copiesOfThrow;
    if (auto* copySpear = copy->GetComponent<WeaponSpear>(); copySpear != nullptr && Spear() != nullptr) {
        copySpear->InheritStruck(*Spear(), struckRole);
    }
    if (auto* copyEffect = copy->GetComponent<WeaponEffect4>()) {
        copyEffect->_copiesOfThrow = _copiesOfThrow;
    }
    LogFired();
    if (IsBoundReached()) {
        engine::Log::Warning("weapon effect 4: one throw made {} copies, the most it may", MaxCopiesPerThrow);
    }
}

bool WeaponEffect4::IsBoundReached() const {
    return *_copiesOfThrow >= MaxCopiesPerThrow;
}
