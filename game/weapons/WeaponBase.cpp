#include "game/weapons/WeaponBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/data/DataManager.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/WeaponManager.h"

RoleBase* WeaponBase::Role() const {
    return _role.Get();
}

void WeaponBase::SetRole(RoleBase* role) {
    _role = role;
}

void WeaponBase::HitApple(engine::Collider2D& apple, engine::Vec3 at) {
    if (RoleBase* thrower = Role()) {
        thrower->Recover(-1);
    }
    engine::Destroy(&apple.GetGameObject());
    Feedback().CreateHitApple(at);
    Feedback().Vibrate(engine::HapticStrength::Light);
}

bool WeaponBase::DestroyIfFallenOutOfField() {
    if (GetTransform().Position().y >= FallenOutOfFieldY) {
        return false;
    }
    engine::Destroy(&GetGameObject());
    return true;
}

void WeaponBase::RewardPlayerStrike(RoleBase& owner, bool newKill, bool headshot, int hitKind, int goldRate) {
    if (newKill) {
        DataManager::Instance().HitDeadAddGold(hitKind, goldRate);
    }
    if (owner.IsBoss) {
        WeaponManager::Instance().AddBossHitWeapon(&GetGameObject());
    }
    if (newKill) {
        if (headshot) {
            DataManager::Instance().AddEnemyCountEnemyCountHeatshot();
        } else {
            DataManager::Instance().AddEnemyCountDefeat();
        }
    }
}
