#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/Ballistics.h"
#include "game/weapons/HitZone.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponBase.h"

class SuperBossBase;
class WeaponEffectBase;

// A thrown weapon that flies like a spear: the player's weapon whatever its look, and the spears, axes and
// harpoons of enemies. It flies on physics and faces its velocity; the contacts of a frame are taken in the
// order along its path (see ContactsAlongPath), and the other collider's tag decides what each does, in a
// fixed order of checks (see Contact).
class WeaponSpear : public WeaponBase {
public:
    // A killing blow at this speed or more severs the part it hit.
    static constexpr float SeverSpeed = 1300;
    static constexpr float SeveredSpeedFactor = 0.75f;
    // A stuck spear goes on by one step of its flight, into what it hit.
    static constexpr float StickStepSeconds = engine::Ballistics::StepSeconds;
    static constexpr double TrailDelay = 0.1;
    static constexpr double SuperBossStuckLifetime = 2.0;
    // Bouncing off armour or a helmet: the velocity goes and this many times the reverse is pushed.
    static constexpr float BounceForceFactor = 5;
    static constexpr float HelmetDropGravityBelow = 50;
    static constexpr float HelmetDropGravity = 100;
    // The hit part of a killed body is pushed by the spear's velocity times this and the zone's factor.
    static constexpr float KnockForceFactor = 700;

    // From the template: the trail (hidden until shortly after launch) and where enemy spears bleed.
    engine::Ref<engine::GameObject> TrailObj;
    engine::Ref<engine::GameObject> BloodPosTrans;

    // Once, right after creation: launches along the spear's facing with force.
    void Init(float force, bool isPlayer, RoleBase* role, int damage);

    bool IsPlayer() const { return _isPlayer; }
    bool IsThrough() const { return _isThrough; }
    // The gravity scale of the flight; effects set 0 to make a spear fly straight.
    float DefaultGS() const { return _defaultGravityScale; }
    void SetDefaultGS(float gravityScale);
    // Game time at which the spear was first seen moving; -1 before.
    double LaunchTime() const { return _launchTime; }
    // A spear made from source in the middle of its hit: it spares what source struck and alsoStruck (the
    // character source is striking now, not yet listed), so it never strikes either again.
    void InheritStruck(const WeaponSpear& source, RoleBase* alsoStruck);

    void Awake() override;
    void Update() override;
    void OnTriggerExit(engine::Collider2D& other) override;

protected:
    // Each frame of the flight.
    virtual void Orient();

private:
    // One contact by the checks, in their order.
    bool Contact(const ContactsAlongPath::Contact& contact) override;
    void HitSuperBossZone(engine::Collider2D& other, engine::Vec2 v);
    bool IsIgnoredOwner(const RoleBase* owner) const;
    // Already struck by this (piercing) spear, or protected by the level's state.
    bool IsSpared(RoleBase& owner) const;
    void HitOwnedCollider(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v);
    void HitGround(engine::Collider2D& ground, engine::Vec2 v);
    void ShowFloorHit();
    // A body part: damage, blood, prompt, rewards and counters. Returns whether the owner was killed.
    bool HitBodyPart(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v, const Zone& zone);
    void RewardPlayerHit(engine::Collider2D& other, RoleBase& owner, bool killed, bool headshot, HitKind kind,
                         bool wasDead);
    void HitHelmet(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v);
    void HitShield(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v);
    void Kill(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v, const Zone& zone);
    void Sever(engine::Collider2D& other, RoleBase& owner);
    void Stick(engine::GameObject* into, engine::Vec2 v);
    void DropAway(engine::Vec2 v);
    void PassThrough();
    engine::Routine ResumeNextFrame();
    void HitOther(engine::Collider2D& other, RoleBase* roleBase);
    int EffectDamage() const;
    void ShowTrail(bool visible);
    void SetColliderEnabled(bool enabled);
    engine::Vec3 BloodPosition() const;

    engine::Ref<WeaponEffectBase> _effect;
    ProjectileLaunch _launch;
    bool _isPlayer = false;
    bool _isThrough = false;
    float _defaultGravityScale = 1;
    double _launchTime = -1;
    std::vector<engine::Ref<RoleBase>> _struckRoles;
    std::vector<engine::Ref<SuperBossBase>> _struckSuperBosses;
};
