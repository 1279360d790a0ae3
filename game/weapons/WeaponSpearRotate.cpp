/*
 * Turns a thrown weapon by frame time at a rate fixed on the first call: a TimeCircle of 2 gives
 * 180 degrees per second.
 */
#include "game/weapons/WeaponSpearRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void WeaponSpearRotate::Orient() {
    if (_speed < 0) {
        _speed = TimeCircle > 0 ? 360.0f / TimeCircle : 0.0f;
    }
    float step = _speed * engine::Clock().DeltaTime();
    _angle += IsClockwise ? -step : step;
    if (_angle < -360) {
        _angle += 360;
    } else if (_angle > 360) {
        _angle -= 360;
    }
    GetTransform().SetLocalEulerZ(_angle);
}
