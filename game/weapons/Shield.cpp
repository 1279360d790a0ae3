/*
 * Spends one hit per call; the count before it decides whether the shield holds.
 */
#include "game/weapons/Shield.h"

void Shield::HitFly(engine::Vec2 direct) {
    int before = _hitCount--;
    if (before >= 2) {
        return;
    }
    float torque = direct.Length() * TorqueFactor;
    if (_isPlayer) {
        BreakLoose(engine::Vec2{direct.x, -direct.y} * PlayerForceFactor, torque);
    } else {
        // The lift ignores the hit's own y: 2000 * 10 = 20000.
        BreakLoose(engine::Vec2{direct.x, EnemyLift} * EnemyForceFactor, torque, "ShieldFly");
    }
    ShakeCamera();
    if (_callback) {
        _callback();
    }
}
