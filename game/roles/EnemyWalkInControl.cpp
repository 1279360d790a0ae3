/*
 * Draws a stop line in Start and walks the body left in Update until it gets there; death, a stun
 * or the success action keeps it from moving.
 */
#include "game/roles/EnemyWalkInControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/roles/RoleBase.h"

void EnemyWalkInControl::Start() {
    _stopPosX = engine::Random::Shared().Range(StopRangeX.x, StopRangeX.y);
}

void EnemyWalkInControl::Update() {
    const RoleBase* role = GetGameObject().GetComponent<RoleBase>();
    if (_isArrived || role == nullptr || role->IsDead || IsPlaySuccessAction() || IsStunned()) {
        return;
    }
    engine::Transform& transform = GetTransform();
    engine::Vec3 pos = transform.LocalPosition();
    if (pos.x > _stopPosX) {
        // The maximum keeps a long frame from overshooting: from 105, with the line at 100, a step
        // of -7.2 ends at 100.
        pos.x = std::max(pos.x + MoveSpeed * engine::Clock().DeltaTime(), _stopPosX);
        transform.SetLocalPosition(pos);
    }
    _isArrived = pos.x <= _stopPosX;
}
