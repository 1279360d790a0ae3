/*
 * Slows a character through its controller and undoes that when the buff's time runs out. Renew
 * marks the old buff as replaced before adding the new one, so the old buff's OnDestroy skips the
 * undo and the slow-down carries over.
 */
#include "game/weapons/BuffSpeedDown.h"

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/EffectManager.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"

BuffSpeedDown* BuffSpeedDown::Renew(engine::GameObject& character) {
    for (BuffSpeedDown* old : character.GetComponents<BuffSpeedDown>()) {
        // A buff already replaced has had its effect and itself destroyed, so it is not handled
        // twice.
        if (!old->IsReplaced()) {
            old->DestroyThis();
            engine::Destroy(old);
        }
    }
    return character.AddComponent<BuffSpeedDown>();
}

void BuffSpeedDown::Start() {
    _isStarted = true;
    if (RoleControlBase* control = Control()) {
        control->BuffChange(true);
    }
    auto* role = GetGameObject().GetComponent<RoleBase>();
    engine::Rigidbody2D* head = role != nullptr ? role->Body(1) : nullptr;
    if (head != nullptr) {
        _effectObj = EffectManager::Instance().CreateSpeedDownEffect(head->GetGameObject());
    }
    // Timed from Start; the removal leads to OnDestroy, which ends the slow-down.
    engine::Destroy(this, LifeSeconds);
}

void BuffSpeedDown::OnDestroy() {
    // A buff that never started has changed nothing to undo, and a replaced one leaves the
    // controller to its successor.
    if (!_isStarted || _isReplaced) {
        return;
    }
    if (RoleControlBase* control = Control()) {
        control->BuffChange(false);
    }
    engine::Destroy(_effectObj.Get());
}

void BuffSpeedDown::DestroyThis() {
    // The effect must go here, because OnDestroy returns early for a replaced buff.
    engine::Destroy(_effectObj.Get());
    _isReplaced = true;
}

RoleControlBase* BuffSpeedDown::Control() const {
    auto* role = GetGameObject().GetComponent<RoleBase>();
    return role != nullptr ? role->Control() : nullptr;
}
