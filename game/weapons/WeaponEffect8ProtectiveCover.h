#pragma once

#include "game/roles/ProtectiveCover.h"

namespace engine {
class Collider2D;
}

// The protective cover's behaviour: it grows from nothing to the size it was given, stops the enemies'
// spears, fireballs and flying heads (each one it meets is destroyed and breaks it), and breaks by itself
// after a while.
class WeaponEffect8ProtectiveCover : public ProtectiveCover {
public:
    static constexpr double GrowSeconds = 0.2;
    static constexpr double LifeSeconds = 5;
    static constexpr double BreakSeconds = 0.1;

    void DestroyThis(bool isVibrate) override;
    bool IsBroken() const { return _isBroken; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    void SetCollidersEnabled(bool enabled);

    // Game time of creation.
    double _createTime = 0;
    bool _isBroken = false;
};
