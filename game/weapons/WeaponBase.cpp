#include "game/weapons/WeaponBase.h"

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
