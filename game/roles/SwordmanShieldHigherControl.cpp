#include "game/roles/SwordmanShieldHigherControl.h"

#include "engine/core/GameObject.h"

void SwordmanShieldHigherControl::Start() {
    _recordStartPosX = GetTransform().LocalPosition().x;
}
