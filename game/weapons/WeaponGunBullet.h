#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "game/weapons/HitZone.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class Rigidbody2D;
}

// The gunner's bullet and the marksman's arrow: launched along its -x axis, it flies straight at constant
// speed (no gravity) and is gone after its first hit. Like enemy spears it flies back when it meets the
// player's weapon, and can then hit the one who shot it. Bullets are fast and may touch several colliders
// in one physics step: the contacts of a step are taken in the order the bullet's path meets them, nearest
// its previous position first, so a shield in front is met before the body behind it.
class WeaponGunBullet : public WeaponBase {
public:
    static constexpr int BulletDamage = 20;
    // Knocked off a helmet: it stops, is pushed back by its velocity times this and drops fast.
    static constexpr float HelmetBounceFactor = 10;
    static constexpr float HelmetDropGravity = 100;
    // The hit part of a killed body is pushed by the velocity times this and the zone's factor.
    static constexpr float KnockForceFactor = 100;
    // A bullet that flew this far from the middle of the field sideways has missed everything for good.
    static constexpr float OutOfFieldX = 4000;

    // From the template: the trail.
    engine::Ref<engine::GameObject> TrailObj;

    // Once, right after creation: launches along the object's -x axis with force.
    void Init(float force, bool isPlayer, RoleBase* role);

    // The bullet has hit and ignores every later contact.
    bool IsAttack() const { return _isAttack; }
    bool IsPlayer() const { return _isPlayer; }
    engine::Rigidbody2D* Body() const;

    void Awake() override;
    void Update() override;
    // Contacts wait for the end of the step's deliveries (see Update), so that they can be taken in order
    // along the path.
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    struct Meeting {
        engine::Ref<engine::Collider2D> collider;
        // How far along the path from _pathStart it was met.
        float distance;
    };

    // The contacts met since the last frame, in the order along the path.
    void TakeContacts();
    std::vector<Meeting> AlongPath(const std::vector<engine::Ref<engine::Collider2D>>& met) const;
    engine::Vec2 PathDirection() const;
    // One contact by the rules, in their order. Returns whether the bullet turned back.
    bool Contact(engine::Collider2D& other);
    bool TryClash(engine::Collider2D& other);
    bool IsIgnoredOwner(const RoleBase* owner) const;
    void HitOwned(engine::Collider2D& other, RoleBase& owner);
    void HitBodyPart(engine::Collider2D& other, RoleBase& owner);
    void RewardPlayerHit(RoleBase& owner, bool killed, bool headshot, HitZone::Kind kind, bool wasDead);
    void Kill(engine::Collider2D& other, RoleBase& owner, const HitZone& zone);
    void HitHelmet(engine::Collider2D& other);
    void HitShield(engine::Collider2D& other, RoleBase& owner);
    void HitFloor();
    void DestroySelf();
    bool IsOutOfField() const;

    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::Collider2D> _collider;
    ProjectileLaunch _launch;
    bool _isPlayer = false;
    bool _isAttack = false;
    float _defaultGravityScale = 0;
    // Where the bullet was at the end of the last frame: its path since runs from here.
    engine::Vec2 _pathStart;
    // Where the path met the contact being handled; the effects show there.
    engine::Vec3 _contactPosition;
    std::vector<engine::Ref<engine::Collider2D>> _pending;
    std::vector<engine::Ref<engine::GameObject>> _metWeapons;
};
