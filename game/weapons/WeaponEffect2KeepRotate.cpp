/*
 * Restores the world z angle to Euler.z in LateUpdate.
 */
#include "game/weapons/WeaponEffect2KeepRotate.h"

#include "engine/core/GameObject.h"

void WeaponEffect2KeepRotate::LateUpdate() {
    GetTransform().SetEulerZ(Euler.z);
}
