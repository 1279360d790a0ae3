/*
 * Adapts the arriving caster to a drop from above, with an umbrella that falls at death.
 */
#include "game/roles/ParaboyControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/services/AdjustScreenControl.h"

void ParaboyControl::Start() {
    // Before the drop starts, so that the piece stays where the paraboy lands.
    LeaveFloorBehind();
    ArrivingCasterControl::Start();
}

void ParaboyControl::MoveEndHandler() {
    if (engine::Animator* anim = Anim()) {
        // A hit taken during the drop may have left its trigger set, which would play a late
        // flinch.
        anim->ResetTrigger("hit");
    }
    AllowAttacks(false);
}

void ParaboyControl::RoleDeadAction() {
    ArrivingCasterControl::RoleDeadAction();
    if (UmbrellaRig && UmbrellaRig->GetGameObject().ActiveInHierarchy()) {
        UmbrellaRig->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

engine::Vec3 ParaboyControl::StartPosition(engine::Vec3 finalPos) const {
    // A screen height of 1000 gives a start at y = 500 + 100 = 600, straight above the landing
    // spot.
    return {finalPos.x, AdjustScreenControl::TrueHeight() * 0.5f + EntryOffset, finalPos.z};
}
