#include "game/weapons/WeaponBase.h"

#include "game/roles/RoleBase.h"

RoleBase* WeaponBase::Role() const {
    return _role.Get();
}

void WeaponBase::SetRole(RoleBase* role) {
    _role = role;
}
