/*
 * Runs the ring from Init to its end, by time in Update or by the last hit in HitFly. Both go
 * through CloseWith, and the animation's events finish the work. Init has to come first, since the
 * lifetime is counted from the moment it stores.
 */
#include "game/weapons/QianKunHoopBig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

QianKunHoopBig::QianKunHoopBig() {
    RegisterAnimationEvent("StartEnd", [this] { StartEnd(); });
    RegisterAnimationEvent("RestoreEnd", [this] { RestoreEnd(); });
    RegisterAnimationEvent("BreakEnd", [this] { BreakEnd(); });
}

void QianKunHoopBig::Init() {
    _startTime = engine::Clock().Time();
}

void QianKunHoopBig::HitFly(engine::Vec2 /*direct*/) {
    int before = _hitCount--;
    // With 2 hits left the first leaves the ring standing, and the second finds 1 and breaks it.
    if (before <= 1) {
        _isDestroy = true;
        CloseWith("Break");
    }
}

void QianKunHoopBig::Update() {
    // A broken ring must not play "End" as well, and the timeout fires once.
    if (_isEnd || _isDestroy || engine::Clock().Time() - _startTime < LifeSeconds) {
        return;
    }
    _isEnd = true;
    CloseWith("End");
}

void QianKunHoopBig::CloseWith(const char* trigger) {
    if (Anim) {
        Anim->SetTrigger(trigger);
    }
    if (Collider2D) {
        Collider2D->SetEnabled(false);
    }
    if (_boolCallback) {
        _boolCallback(true);
    }
}

void QianKunHoopBig::StartEnd() {
    if (_boolCallback) {
        _boolCallback(false);
    }
}

void QianKunHoopBig::RestoreEnd() {
    if (_intCallback) {
        // Taken out of the member before the call, so the hits are handed back once even if the
        // event comes again.
        IntCallback give = std::move(_intCallback);
        _intCallback = nullptr;
        give(_hitCount);
    }
    engine::Destroy(&GetGameObject());
}

void QianKunHoopBig::BreakEnd() {
    if (Anim) {
        Anim->SetEnabled(false);
    }
    if (Rig) {
        Rig->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    // Gone once it has fallen away, as every broken piece is.
    engine::Destroy(&GetGameObject(), FlyLifetime);
}
