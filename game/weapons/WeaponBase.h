#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/Projectile.h"
#include "game/weapons/ContactsAlongPath.h"
#include "game/weapons/HitZone.h"
#include "game/weapons/WeaponFeedback.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

class RoleBase;

// Base of every projectile and damage area: who threw it and how much one hit deals. A projectile never
// hurts its own thrower. Its trigger's contacts are queued as the physics delivers them and taken once the
// step's deliveries are over, in the order along its path (see ContactsAlongPath).
class WeaponBase : public Projectile {
public:
    // Set on the template: a fireball, an ice ball or the dragon's fire that meets this weapon leaves it be.
    bool IsFixed = false;

    // The thrower; null when there is none (or no longer one).
    RoleBase* Role() const;
    RoleBase* Thrower() const override { return Role(); }
    int Damage() const { return _damage; }
    engine::Rigidbody2D* Body() const;
    // The flight is over (it struck, stuck, bounced off or fell away): later contacts are ignored.
    bool IsAttack() const { return _isAttack; }

    void Awake() override;
    // Queues the contact (see Contact); a damage area that takes its contacts as they come overrides it.
    void OnTriggerEnter(engine::Collider2D& other) override;

    // World height below which a projectile has left the battlefield for good (thrown past the ground's end):
    // far under any screen's bottom edge.
    static constexpr float FallenOutOfFieldY = -2500;

protected:
    using HitKind = HitZone::Kind;
    using Zone = HitZone;

    WeaponBase() = default;

    // What the weapons call out to: sounds, effects, the level state.
    static WeaponFeedback& Feedback() { return WeaponFeedback::Current(); }

    // One contact by the projectile's rules; false when it is done with its path (it struck, or it was sent
    // back and never reaches what lay further along). A weapon without rules of its own lets everything pass.
    virtual bool Contact(const ContactsAlongPath::Contact& /*contact*/) { return true; }

    // Destroys the projectile once it has fallen below FallenOutOfFieldY; true when it did.
    bool DestroyIfFallenOutOfField();

    void SetRole(RoleBase* role);
    // The projectile struck an apple at a point: the apple goes and its thrower is hurt by it. After a
    // clash the projectile has no thrower, and the apple hurts nobody.
    void HitApple(engine::Collider2D& apple, engine::Vec3 at);
    // An enemy's projectile met the player's weapon (a collider tagged "Weapon") at a point, the first time
    // it meets that weapon: it flies back with the reverse of its velocity v and belongs to no one, so it
    // can now hit the enemy who threw it. True when it was sent back; the player's own never is.
    bool TryClash(engine::Collider2D& other, engine::Vec2 v, engine::Vec3 at, bool isPlayer);
    // The first checks of a shot, bullet or arrow, in their order, at a point of the path: an apple is
    // struck, the player's weapon sends it back (see TryClash), flicker areas and protective covers let it
    // by. Whether it flies on when they dealt with the contact; empty when the shot's own rules take it.
    std::optional<bool> PassFirstChecks(engine::Collider2D& other, engine::Vec2 v, engine::Vec3 at,
                                        bool isPlayer);
    // A shot struck a body part of owner at a point with velocity v: the zone's share of the damage,
    // blood, the sound, the prompt, and the counters of the side it hurt (the player's own shot pays at the
    // base rate). Whether it killed owner.
    bool StrikeBodyPart(engine::Collider2D& part, RoleBase& owner, engine::Vec2 v, engine::Vec3 at,
                        const Zone& zone, bool isPlayer);
    // The player's weapon struck owner: a new kill pays gold by the hit kind at goldRate and is counted (as a
    // headshot or a defeat), and a boss keeps the weapon among those stuck in it.
    void RewardPlayerStrike(RoleBase& owner, bool newKill, bool headshot, int hitKind, int goldRate);

    // Whether item is one of the objects list refers to (the weapons met, the characters struck).
    template <typename T> static bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
        return std::any_of(list.begin(), list.end(),
                           [item](const engine::Ref<T>& r) { return r.Get() == item; });
    }
    void SetDamage(int damage) { _damage = damage; }

    engine::Ref<engine::Rigidbody2D> _body;
    // The trigger, on the projectile's own object.
    engine::Ref<engine::Collider2D> _collider;
    bool _isAttack = false;

private:
    engine::Ref<RoleBase> _role;
    int _damage = 0;
    std::vector<engine::Ref<engine::GameObject>> _metWeapons;
    ContactsAlongPath _contacts;
};
