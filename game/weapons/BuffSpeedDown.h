#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/BuffBase.h"

class RoleControlBase;

// The slow-down an ice ball inflicts: the character's controller acts slower for 5 s, with the slow-down
// effect on its head. A renewal replaces the buff, and the character stays slowed until 5 s after it.
class BuffSpeedDown : public BuffBase {
public:
    static constexpr double LifeSeconds = 5;

    // Slows the character on this object for 5 s from now, replacing a slow-down it already has.
    static BuffSpeedDown* Renew(engine::GameObject& character);

    // Replaced by a new slow-down: the effect goes, and this buff's removal leaves the character slowed.
    void DestroyThis();
    bool IsReplaced() const { return _isReplaced; }

    void Start() override;
    void OnDestroy() override;

private:
    RoleControlBase* Control() const;

    engine::Ref<engine::GameObject> _effectObj;
    bool _isReplaced = false;
    bool _isStarted = false;
};
