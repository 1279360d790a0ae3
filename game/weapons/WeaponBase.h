#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/Projectile.h"
#include "game/weapons/HitZone.h"
#include "game/weapons/WeaponFeedback.h"

namespace engine {
class Collider2D;
}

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
    using HitKind = HitZone::Kind;
    using Zone = HitZone;

    WeaponBase() = default;

    // What the weapons call out to: sounds, effects, the level state.
    static WeaponFeedback& Feedback() { return WeaponFeedback::Current(); }

    // Destroys the projectile once it has fallen below FallenOutOfFieldY; true when it did.
    bool DestroyIfFallenOutOfField();

    void SetRole(RoleBase* role);
    // The projectile struck an apple at a point: the apple goes and its thrower is hurt by it. After a
    // clash the projectile has no thrower, and the apple hurts nobody.
    void HitApple(engine::Collider2D& apple, engine::Vec3 at);
    // The player's weapon struck owner: a new kill pays gold by the hit kind at goldRate and is counted (as a
    // headshot or a defeat), and a boss keeps the weapon among those stuck in it.
    void RewardPlayerStrike(RoleBase& owner, bool newKill, bool headshot, int hitKind, int goldRate);

    // Whether item is one of the objects list refers to (the weapons met, the characters struck).
    template <typename T> static bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
        return std::any_of(list.begin(), list.end(),
                           [item](const engine::Ref<T>& r) { return r.Get() == item; });
    }
    void SetDamage(int damage) { _damage = damage; }

private:
    engine::Ref<RoleBase> _role;
    int _damage = 0;
};
