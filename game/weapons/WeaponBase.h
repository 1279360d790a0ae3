#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/Projectile.h"

class RoleBase;

// Base of every projectile and damage area: who threw it and how much one hit deals. A projectile never
// hurts its own thrower.
class WeaponBase : public Projectile {
public:
    // Set on the template: a fireball, an ice ball or the dragon's fire that meets this weapon leaves it be.
    bool IsFixed = false;

    // The thrower; null when there is none (or no longer one).
    RoleBase* Role() const;
    RoleBase* Thrower() const override { return Role(); }
    int Damage() const { return _damage; }

    // World height below which a projectile has left the battlefield for good (thrown past the ground's end):
    // far under any screen's bottom edge.
    static constexpr float FallenOutOfFieldY = -2500;

protected:
    // The gold reward's kind of a hit: the zone struck, or a body that was already dead.
    enum class HitKind { Limb = 1, Body = 2, Head = 3, AlreadyDead = 4 };
    // What a hit on a body part does: the damage ratio of its zone, its kind and how hard a kill knocks it.
    struct Zone {
        float ratio;
        HitKind kind;
        float knockFactor;
    };
    // "Head…" takes hurtRatio.x, "Body…" hurtRatio.y, any other part hurtRatio.z.
    static Zone ZoneOf(std::string_view colliderName, engine::Vec3 hurtRatio);
    // Damage scaled by a zone ratio, truncated toward zero; a ratio that is not a number deals nothing.
    static int ScaledDamage(int damage, float ratio);

    WeaponBase() = default;

    // Destroys the projectile once it has fallen below FallenOutOfFieldY; true when it did.
    bool DestroyIfFallenOutOfField();

    void SetRole(RoleBase* role);
    void SetDamage(int damage) { _damage = damage; }

private:
    engine::Ref<RoleBase> _role;
    int _damage = 0;
};
