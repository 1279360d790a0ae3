/*
 * Passes hits between the helmet's collider and the head's and plays out each hit by the count
 * left. SetHitCount covers the head, HitFly counts down, and the last hit uncovers the head before
 * the helmet breaks loose.
 */
#include "game/weapons/Helmet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/effects/EffectManager.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"

void Helmet::SetHitCount(int count, bool isPlayer) {
    EquipmentBase::SetHitCount(count, isPlayer);
    // The two colliders are set opposite ways: a count of 2 turns the helmet's on and the head's
    // off, a count of 0 the reverse.
    SetColliderEnabled(count > 0);
    if (engine::Collider2D* head = HeadCollider()) {
        head->SetEnabled(count <= 0);
    }
}

engine::GameObject* Helmet::Head() const {
    engine::GameObject* point = GetGameObject().Parent();
    return point != nullptr ? point->Parent() : nullptr;
}

engine::Collider2D* Helmet::HeadCollider() const {
    engine::GameObject* head = Head();
    return head != nullptr ? head->GetComponent<engine::Collider2D>() : nullptr;
}

void Helmet::UncoverHead() {
    if (engine::Collider2D* head = HeadCollider()) {
        head->SetEnabled(true);
    }
}

void Helmet::HitFly(engine::Vec2 direct) {
    --_hitCount;
    if (_hitCount > 0) {
        if (RoleBase* owner = Owner()) {
            owner->HitAction();
        }
        return;
    }
    // Has to come before BreakLoose, which moves the helmet to another parent, after which Head
    // would no longer lead to the wearer's head.
    UncoverHead();
    if (_isPlayer) {
        // Turns the vertical part round: a direct of {100, -50} gives a force of {3000, 1500}.
        BreakLoose(engine::Vec2{direct.x, -direct.y} * PlayerForceFactor, direct.Length());
    } else {
        // Also needs the old parents, for both Owner and Head.
        StunWearer();
        // The lift ignores the blow's own vertical part: a direct.x of 10 gives {180, 19800}.
        BreakLoose(engine::Vec2{direct.x, EnemyLift} * EnemyForceFactor, direct.Length(), "HelmetFly");
    }
    ShakeCamera();
}

// A dead wearer has nothing left to be stunned out of.
void Helmet::StunWearer() {
    RoleBase* owner = Owner();
    if (owner == nullptr || owner->IsDead || engine::Random::Shared().Range(0, 100) < StunRollFrom) {
        return;
    }
    if (engine::GameObject* head = Head()) {
        EffectManager::Instance().CreateEnemyStunned(*head);
    }
    if (RoleControlBase* control = owner->Control()) {
        control->HelmetFlyAction();
    }
}
