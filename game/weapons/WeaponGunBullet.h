#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "game/weapons/HitZone.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponBase.h"

// The gunner's bullet and the marksman's arrow: launched along its -x axis, it flies straight at constant
// speed (no gravity) and is gone after its first hit. Like enemy spears it flies back when it meets the
// player's weapon, and can then hit the one who shot it. Bullets are fast and may touch several colliders
// in one physics step: they are taken in the order the bullet's path meets them (see ContactsAlongPath).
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

    bool IsPlayer() const { return _isPlayer; }

    void Awake() override;
    void Update() override;

private:
    // One contact by the rules, in their order.
    bool Contact(const ContactsAlongPath::Contact& contact) override;
    bool IsIgnoredOwner(const RoleBase* owner) const;
    void HitOwned(engine::Collider2D& other, RoleBase& owner);
    void HitBodyPart(engine::Collider2D& other, RoleBase& owner);
    void Kill(engine::Collider2D& other, RoleBase& owner, const HitZone& zone);
    void HitHelmet(engine::Collider2D& other);
    void HitShield(engine::Collider2D& other, RoleBase& owner);
    void HitFloor();
    void DestroySelf();
    bool IsOutOfField() const;

    ProjectileLaunch _launch;
    bool _isPlayer = false;
    float _defaultGravityScale = 0;
    // Where the path met the contact being handled; the effects show there.
    engine::Vec3 _contactPosition;
};
