#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

class RoleBase;
class SuperBossBase;
class WeaponSpear;

// The special effect of a player's weapon: a component on the weapon's template that the thrown spear
// finds at launch, asks once whether it fires on this throw, and calls at fixed points of its contacts.
// The base decides the throw (a new weapon's first throw in a level always fires, later ones by the
// catalogue chance of the weapon's level), shows the marker while the effect is on, and passes damage
// unchanged; each weapon's subclass does its own effect in the hooks.
class WeaponEffectBase : public engine::Component {
public:
    // Every effect draws this share of throws while the debug switch is on.
    static constexpr int DebugChance = 50;
    static constexpr const char* FirstUseKey = "WeaponFirstUse";

    // The weapon id.
    int Id = 1;
    // From the template: shown on the weapon while the effect is on for this throw.
    engine::Ref<engine::GameObject> EffectHasObj;

    // Once per throw, at launch: whether the effect fires.
    virtual void JudgeEffect();
    // Before every damage.
    virtual int DamageChange(int damage) { return damage; }
    // After a hit on a body part of roleBase.
    virtual void HitEnemy(engine::Collider2D& other, RoleBase* roleBase);
    // The hit killed roleBase.
    virtual void HitEnemyDead(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) {}
    // A contact with something that is not a body part; roleBase may be null.
    virtual void HitOther(engine::Collider2D& other, RoleBase* roleBase);
    // Copies made by other effects never fire.
    virtual void SetNotEffect();
    // damage: the hit points the boss took.
    virtual void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage);
    virtual void HitSuperBossProtect(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/) {}

    // The weapon passes through bodies instead of sticking.
    bool IsThrough() const { return _isThrough; }
    // The effect fires on this throw.
    bool IsEffect() const { return _isEffect; }

protected:
    // A pose in the battlefield container's space, where every projectile is made.
    struct ContainerPose {
        engine::Vec3 position;
        float degrees = 0;
    };

    // The thrown spear this effect rides on; null on a weapon that is not a spear.
    WeaponSpear* Spear() const;
    // Who threw the weapon; null when nobody (or nobody any longer) did.
    RoleBase* Thrower() const;
    // The speed of the weapon's flight; 0 without a body.
    float Speed() const;
    // Where the weapon strikes, in the world: the centre of its collider, at the head (its origin is further
    // back, mid-shaft); its position when it has no collider.
    engine::Vec3 StrikePoint() const;
    // The weapon's pose in the container's space: after a hit the weapon is a child of the struck body part,
    // whose own pose must not leak into what the effect makes.
    ContainerPose PoseInContainer() const;
    // A player's spear of this weapon made at a pose in the container's space with the weapon's size in the
    // world, launched with force for thrower. Null when none can be made.
    engine::GameObject* CreateSpearCopy(const ContainerPose& pose, float force, RoleBase* thrower) const;
    // A picture of the effect (a flash, a strike) made from a template at a world position under parent (a
    // root when null), removed after lifetime seconds. Null (logged) when there is no such template.
    static engine::GameObject* CreatePicture(const std::string& templateName, engine::GameObject* parent,
                                             engine::Vec3 position, double lifetime);
    // Marks the effect on for this throw and shows the marker.
    void SetEffect();
    void ShowMarker(bool visible);
    // After a hit: the marker stays only on a piercing weapon, which goes on with its effect.
    void KeepMarkerOnlyWhenThrough();
    // One line in the game log per fired effect, so a run shows which effects fired.
    void LogFired() const;

    bool _isThrough = false;
    bool _isEffect = false;

private:
    // A weapon other than the first, thrown for the first time ever during a level: recorded as used.
    bool TakeFirstUse();
    int ChancePercent() const;
};
