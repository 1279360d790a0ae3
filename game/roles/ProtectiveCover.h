#pragma once

#include "engine/core/Component.h"

// The shield of light around the player after a revive (and from a weapon's effect). The player's
// controller makes it from its template and breaks it; what it does on contact is the weapons' business.
class ProtectiveCover : public engine::Component {
public:
    static constexpr const char* TemplateName = "ProtectiveCover";

    // Breaks the cover: its collider stops at once and it goes a moment later, with a heavy vibration when
    // asked. A cover breaks once; later calls do nothing.
    virtual void DestroyThis(bool isVibrate) = 0;
};
