/*
 * Runs a shot that starts invisible, is launched in a given direction and reacts to what its path
 * meets. Awake must come before Init, which launches with the gravity scale stored there. Start
 * begins the timed reveal, and _isAttack links it to Contact: once set, the shot stops flying on
 * and its trail stays off.
 */
#include "game/weapons/WeaponShot.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/WeaponFeedback.h"

using engine::Collider2D;
using engine::HapticStrength;
using engine::Vec2;

void WeaponShot::Awake() {
    WeaponBase::Awake();
    if (_body) {
        _defaultGravityScale = _body->GravityScale();
    }
    ShowChildren(false);
}

void WeaponShot::Init(Vec2 direction, float force, bool isPlayer, RoleBase* role) {
    _isPlayer = isPlayer;
    SetRole(role);
    if (_body) {
        _launch.Launch(*_body, direction, force, _defaultGravityScale);
    }
}

void WeaponShot::Start() {
    StartRoutine(ShowLook());
}

engine::Routine WeaponShot::ShowLook() {
    co_await engine::WaitForSeconds{ShowLookDelay};
    ShowChildren(true);
    // Switches the trail back off in case it is one of the children just shown.
    ShowTrail(false);
    co_await engine::WaitForSeconds{ShowTrailDelay};
    // A shot that hit something during the wait gets no trail.
    ShowTrail(!_isAttack);
}

bool WeaponShot::Contact(const ContactsAlongPath::Contact& contact) {
    Collider2D& other = contact.collider;
    const Vec2 v = contact.velocity;
    // A value means the shared checks have settled this contact; empty means the rules below
    // decide.
    if (const std::optional<bool> fliesOn = PassFirstChecks(other, v, GetTransform().Position(), _isPlayer)) {
        return *fliesOn;
    }
    RoleBase* owner = other.GetGameObject().GetComponentInParent<RoleBase>();
    if (owner == nullptr) {
        // The battlefield's own ground: a shot lands there rather than sinking through the earth.
        if (other.CompareTag(Tags::Floor)) {
            HitGround(other, v);
        }
    } else if (owner != Role() && !(Feedback().IsLevelWon() && owner->IsPlayer)) {
        HitOwned(other, *owner, v);
    }
    // The shooter, and the player after a won level, leave _isAttack unchanged, so the shot passes
    // them.
    return !_isAttack;
}

void WeaponShot::ShowTrail(bool visible) {
    if (TrailObj) {
        TrailObj->SetActive(visible);
    }
}

void WeaponShot::ShowChildren(bool visible) {
    engine::GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        self.GetChild(i)->SetActive(visible);
    }
}

void WeaponShot::SetColliderEnabled(bool enabled) {
    if (_collider) {
        _collider->SetEnabled(enabled);
    }
}
