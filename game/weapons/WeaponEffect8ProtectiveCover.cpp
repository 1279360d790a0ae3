#include "game/weapons/WeaponEffect8ProtectiveCover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/roles/Tags.h"
#include "game/weapons/WeaponFeedback.h"

// The physics step of the frame comes before Start: until then the cover stops nothing, or it would stop
// projectiles at its full size before it has begun to grow.
void WeaponEffect8ProtectiveCover::Awake() {
    _createTime = engine::Clock().Time();
    SetCollidersEnabled(false);
}

// The one who made it gives it its size first; it grows to that.
void WeaponEffect8ProtectiveCover::Start() {
    engine::Transform& transform = GetGameObject().GetTransform();
    const engine::Vec3 size = transform.LocalScale();
    transform.SetLocalScale({0, 0, 0});
    engine::Tweens::DoScale(&GetGameObject(), size, GrowSeconds);
    SetCollidersEnabled(!_isBroken);
}

void WeaponEffect8ProtectiveCover::Update() {
    if (engine::Clock().Time() - _createTime > LifeSeconds) {
        DestroyThis(false);
    }
}

void WeaponEffect8ProtectiveCover::OnTriggerEnter(engine::Collider2D& other) {
    if (_isBroken) {
        return;
    }
    if (other.CompareTag(Tags::Fireball) || other.CompareTag(Tags::WeaponEnemy) ||
        other.CompareTag(Tags::WeaponHeadMage)) {
        // Broken first: a second projectile met in the same step finds the cover gone and flies on.
        DestroyThis(true);
        engine::Rigidbody2D* body = other.AttachedRigidbody();
        engine::Destroy(body != nullptr ? &body->GetGameObject() : &other.GetGameObject());
    }
}

void WeaponEffect8ProtectiveCover::DestroyThis(bool isVibrate) {
    if (_isBroken) {
        return;
    }
    _isBroken = true;
    SetCollidersEnabled(false);
    engine::Destroy(&GetGameObject(), BreakSeconds);
    if (isVibrate) {
        WeaponFeedback::Current().Vibrate(engine::HapticStrength::Heavy);
    }
}

void WeaponEffect8ProtectiveCover::SetCollidersEnabled(bool enabled) {
    for (engine::Collider2D* collider : GetGameObject().GetComponents<engine::Collider2D>()) {
        collider->SetEnabled(enabled);
    }
}
