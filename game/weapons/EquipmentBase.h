#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// Base of the helmets and shields worn in battle: each absorbs a number of hits and flies off on the last.
// Placeholder until protective equipment is built: the projectiles already call HitFly where an item is
// hit; the items themselves come later.
class EquipmentBase : public engine::Component {
public:
    // direct: the velocity of what hit the item.
    virtual void HitFly(engine::Vec2 /*direct*/) {}
    // The hits the item absorbs before it flies off; isPlayer: worn by the player.
    virtual void SetHitCount(int /*count*/, bool /*isPlayer*/) {}
    // Called once the item has flown off.
    virtual void SetCallback(std::function<void()> /*action*/) {}
};
