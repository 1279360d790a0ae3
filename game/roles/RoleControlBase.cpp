/*
 * Holds the shared stop and restart logic of a fighter's behaviour. Events set flags and cancel
 * pending work, and a delayed call asks CanResume() when it fires, not when it is scheduled. A
 * stun ends in the virtual HitAction, so a subclass restarts its own loop there. The angry mark
 * and the floor left behind are kept by reference so that they can be removed later.
 */
#include "game/roles/RoleControlBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/EnemyAimContext.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleFeedback.h"

namespace {

constexpr double StunSeconds = 2.0;
constexpr float SlowedAnimationSpeed = 0.5f;

} // namespace

void RoleControlBase::HitAction() {
    if (_angryEffectObj) {
        return;
    }
    RoleBase* role = GetGameObject().GetComponent<RoleBase>();
    engine::Rigidbody2D* trunk = role != nullptr ? role->Body(0) : nullptr;
    if (trunk != nullptr) {
        _angryEffectObj = RoleFeedback::Current().CreateEnemyAngryEffect(trunk->GetGameObject());
    }
}

engine::GameObject* RoleControlBase::Target() const {
    auto* context = GetGameObject().GetScene().Services().Find<EnemyAimContext>();
    return context != nullptr ? context->Target() : nullptr;
}

void RoleControlBase::HelmetFlyAction() {
    _isStunned = true;
    StopAllRoutines();
    // A second stun starts the 2 s again rather than ending the first one early.
    CancelInvoke("EndStun");
    Invoke("EndStun", StunSeconds, [this] {
        // The flag is cleared first because CanResume() refuses while it is set.
        _isStunned = false;
        if (CanResume()) {
            HitAction();
        }
    });
}

void RoleControlBase::RoleDeadAction() {
    StopActing();
    DestroyAngryEffect();
}

void RoleControlBase::GameFailAction() {
    // Nothing in this class clears this flag, so CanResume() refuses from here on.
    _isPlaySuccessAction = true;
    StopActing();
    if (auto* anim = GetGameObject().GetComponent<engine::Animator>()) {
        anim->SetEnabled(true);
        anim->SetInteger("success", 1);
    }
    DestroyAngryEffect();
}

void RoleControlBase::BuffChange(bool isStart) {
    _isSpeedDown = isStart;
    if (auto* anim = GetGameObject().GetComponent<engine::Animator>()) {
        // Starts are not counted: a single end sets the speed back to 1, however many starts came
        // before.
        anim->SetSpeed(isStart ? SlowedAnimationSpeed : 1.0f);
    }
}

bool RoleControlBase::CanResume() const {
    const auto* role = GetGameObject().GetComponent<RoleBase>();
    // A missing RoleBase counts as alive.
    return (role == nullptr || !role->IsDead) && !_isPlaySuccessAction && !_isStunned;
}

void RoleControlBase::StopActing() {
    StopAllRoutines();
    CancelInvoke();
}

void RoleControlBase::DestroyAngryEffect() {
    if (_angryEffectObj) {
        engine::Destroy(_angryEffectObj.Get());
        _angryEffectObj.Reset();
    }
}

void RoleControlBase::LeaveFloorBehind() {
    auto* role = GetGameObject().GetComponent<RoleBase>();
    engine::GameObject* floor = role != nullptr ? role->FloorObj.Get() : nullptr;
    if (floor == nullptr || _floorLeftBehind) {
        return;
    }
    // As a sibling the floor no longer moves or goes with the character, so OnDestroy has to
    // remove it.
    floor->SetParent(GetGameObject().Parent());
    _floorLeftBehind = floor;
}

void RoleControlBase::OnDestroy() {
    if (_floorLeftBehind) {
        engine::Destroy(_floorLeftBehind.Get());
    }
}

void RoleControlBase::PauseAfterHit(double seconds, std::function<void()> resume) {
    // The qualified call skips the override: a subclass's HitAction that calls this method would
    // otherwise recurse without end.
    RoleControlBase::HitAction();
    // With a 0.3 s pause, hits at 0 and 0.2 s give one resume, at 0.5 s.
    CancelInvoke("HitDelayCanMove");
    Invoke("HitDelayCanMove", seconds, [this, resume = std::move(resume)] {
        if (CanResume()) {
            resume();
        }
    });
}
