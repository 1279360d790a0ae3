#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

class RoleBase;
class SuperBossBase;

// The special effect of a player's weapon: a component on the weapon's template that the thrown spear
// finds at launch, asks once whether it fires on this throw, and calls at fixed points of its contacts.
// Placeholder until the weapon effects are built: no effect ever fires, damage passes unchanged and no
// weapon pierces; the hooks are the seam the effects will fill.
class WeaponEffectBase : public engine::Component {
public:
    // The weapon id.
    int Id = 1;

    // Once per throw, at launch: whether the effect fires.
    virtual void JudgeEffect() {}
    // Before every damage.
    virtual int DamageChange(int damage) { return damage; }
    // After a hit on a body part of roleBase.
    virtual void HitEnemy(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) {}
    // The hit killed roleBase.
    virtual void HitEnemyDead(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) {}
    // A contact with something that is not a body part; roleBase may be null.
    virtual void HitOther(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) {}
    // Copies made by other effects never fire.
    virtual void SetNotEffect() {}
    // damage: the hit points the boss took.
    virtual void HitSuperBoss(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/, int /*damage*/) {}
    virtual void HitSuperBossProtect(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/) {}

    // The weapon passes through bodies instead of sticking.
    bool IsThrough() const { return _isThrough; }

protected:
    bool _isThrough = false;
};
