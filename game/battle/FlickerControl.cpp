/*
 * Moves the parent enemy to another place through two delayed calls. StartFlicker waits a second,
 * Flicker lifts the enemy out of sight, and Reappear gives its column back, asks EnemyManager for
 * a new position and starts the next attack. Both delayed steps test again for a dead role, since
 * it can die during either wait. Start has to store the parent first.
 */
#include "game/battle/FlickerControl.h"

#include "game/battle/EnemyManager.h"
#include "game/effects/EffectManager.h"
#include "game/roles/NextAttackControl.h"
#include "game/roles/RoleBase.h"

void FlickerControl::Start() {
    _enemyTrans = GetGameObject().Parent();
}

void FlickerControl::StartFlicker() {
    if (GetGameObject().ActiveInHierarchy()) {
        Invoke("Flicker", FlickerDelaySeconds, [this] { Flicker(); });
    } else if (NextAttackControl* control = Control()) {
        control->StartNextAttack();
    }
}

void FlickerControl::Flicker() {
    engine::GameObject* enemy = _enemyTrans.Get();
    if (enemy == nullptr || IsRoleDead()) {
        return;
    }
    engine::Transform& transform = enemy->GetTransform();
    EffectManager::Instance().CreateFlicker(transform.Position());
    // Keeps x, from which Reappear, or a death while hidden, finds the column to free.
    transform.SetLocalPosition({transform.LocalPosition().x, HiddenY, transform.LocalPosition().z});
    Invoke("Reappear", AppearDelaySeconds, [this] { Reappear(); });
}

// A mage that died out of sight keeps no column and attacks no more.
void FlickerControl::Reappear() {
    engine::GameObject* enemy = _enemyTrans.Get();
    if (enemy == nullptr || IsRoleDead()) {
        return;
    }
    engine::Transform& transform = enemy->GetTransform();
    EnemyManager& waves = EnemyManager::Instance();
    // Freed before the new draw, so the same column may come up again.
    waves.JudgeDeadXIndex(transform.LocalPosition().x);
    transform.SetLocalPosition(waves.GenerateEnemyPos(EnemyType::Fireball, *Role.Get()));
    EffectManager::Instance().CreateFlickerAppear(transform.Position());
    if (NextAttackControl* control = Control()) {
        control->StartNextAttack();
    }
}

bool FlickerControl::IsRoleDead() const {
    const RoleBase* role = Role.Get();
    return role == nullptr || role->IsDead;
}

NextAttackControl* FlickerControl::Control() const {
    return GetGameObject().GetComponentInParent<NextAttackControl>(true);
}
