#pragma once

#include "engine/core/Component.h"

class RoleBase;

// What a character's body knows of a projectile: it may stick in the body, and it goes when the body is
// cleared of what struck it. The weapons' own base, WeaponBase, is one.
class Projectile : public engine::Component {
public:
    // Who launched it; null when no one (or no longer anyone).
    virtual RoleBase* Thrower() const = 0;

protected:
    Projectile() = default;
};
