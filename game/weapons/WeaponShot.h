#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

class WeaponFeedback;

// An enemy's shot that the factory launches along a direction (arrows and grenades): it flies on physics
// with its template's gravity scale, shows its look a moment after it leaves the hand, and meets the
// world by the same first checks as a spear: an apple heals its thrower, the player's weapon in flight
// sends it back (it then belongs to no one and can hit its own thrower), flicker areas and protective
// covers let it pass, and it hurts only a character other than its thrower.
class WeaponShot : public WeaponBase {
public:
    static constexpr double ShowLookDelay = 0.05;
    static constexpr double ShowTrailDelay = 0.05;

    // From the template: the trail, shown a moment after the look.
    engine::Ref<engine::GameObject> TrailObj;

    // Once, right after creation: launched along direction with force.
    void Init(engine::Vec2 direction, float force, bool isPlayer, RoleBase* role);

    // The shot has hit and ignores every later contact.
    bool IsAttack() const { return _isAttack; }
    bool IsPlayer() const { return _isPlayer; }
    engine::Rigidbody2D* Body() const;

    void Awake() override;
    void Start() override;

protected:
    WeaponShot() = default;

    // The first checks of a contact, in their order: null when they dealt with it, else the character
    // the contact may hurt (the owner of the collider). A floor of no character is handed on as well,
    // with no owner, through isGround.
    RoleBase* OwnerToHit(engine::Collider2D& other, engine::Vec2 v, bool& isGround);
    void ShowTrail(bool visible);
    void SetColliderEnabled(bool enabled);
    void MarkAttack() { _isAttack = true; }

    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::Collider2D> _collider;

private:
    engine::Routine ShowLook();
    bool TryClash(engine::Collider2D& other, engine::Vec2 v);
    void ShowChildren(bool visible);

    ProjectileLaunch _launch;
    float _defaultGravityScale = 1;
    bool _isPlayer = false;
    bool _isAttack = false;
    std::vector<engine::Ref<engine::GameObject>> _metWeapons;
};
