#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RoleBase;

// Base of every projectile and damage area: who threw it and how much one hit deals. A projectile never
// hurts its own thrower.
class WeaponBase : public engine::Component {
public:
    // Set on the template: a fireball, an ice ball or the dragon's fire that meets this weapon leaves it be.
    bool IsFixed = false;

    // The thrower; null when there is none (or no longer one).
    RoleBase* Role() const;
    int Damage() const { return _damage; }

protected:
    WeaponBase() = default;

    void SetRole(RoleBase* role);
    void SetDamage(int damage) { _damage = damage; }

private:
    engine::Ref<RoleBase> _role;
    int _damage = 0;
};
