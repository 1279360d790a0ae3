#include "game/weapons/WeaponEffect8ProtectiveCover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/roles/Tags.h"
#include "game/weapons/WeaponFeedback.h"

void WeaponEffect8ProtectiveCover::Awake() {
    _createTime = engine::Clock().Time();
}

// The one who made it gives it its size first; it grows to that.
void WeaponEffect8ProtectiveCover::Start() {
    engine::Transform& transform = GetGameObject().GetTransform();
    const engine::Vec3 size = transform.LocalScale();
    transform.SetLocalScale({0, 0, 0});
    engine::Tweens::DoScale(&GetGameObject(), size, GrowSeconds);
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
        engine::Rigidbody2D* body = other.AttachedRigidbody();
        engine::Destroy(body != nullptr ? &body->GetGameObject() : &other.GetGameObject());
        DestroyThis(true);
    }
}

void WeaponEffect8ProtectiveCover::DestroyThis(bool isVibrate) {
    if (_isBroken) {
        return;
    }
    _isBroken = true;
    for (engine::Collider2D* collider : GetGameObject().GetComponents<engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
    engine::Destroy(&GetGameObject(), BreakSeconds);
    if (isVibrate) {
        WeaponFeedback::Current().Vibrate(engine::HapticStrength::Heavy);
    }
}
