#pragma once

#include "engine/core/Component.h"

// Placeholder until the player's character is built: no player exists, so Instance stays null.
class PlayerControl : public engine::Component {
public:
    static inline PlayerControl* Instance = nullptr;

    void SetWeapon(int /*weaponId*/) {}
    void SetHelmet(int /*helmetId*/) {}
    void SetShield(int /*shieldId*/) {}
    bool IsGoldHelmet() const { return false; }
};
