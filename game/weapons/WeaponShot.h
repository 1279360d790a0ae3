#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponBase.h"

class WeaponFeedback;

// An enemy's shot that the factory launches along a direction (arrows and grenades): it flies on physics
// with its template's gravity scale, shows its look a moment after it leaves the hand, and meets the
// world by the first checks it shares with the bullet: an apple heals its thrower, the player's weapon in
// flight sends it back (it then belongs to no one and can hit its own thrower), flicker areas and
// protective covers let it pass, and it hurts only a character other than its thrower.
class WeaponShot : public WeaponBase {
public:
    static constexpr double ShowLookDelay = 0.05;
    static constexpr double ShowTrailDelay = 0.05;

    // From the template: the trail, shown a moment after the look.
    engine::Ref<engine::GameObject> TrailObj;

    // Once, right after creation: launched along direction with force.
    void Init(engine::Vec2 direction, float force, bool isPlayer, RoleBase* role);

    bool IsPlayer() const { return _isPlayer; }

    void Awake() override;
    void Start() override;

protected:
    WeaponShot() = default;

    // The battlefield's own ground (a floor of no character), met with velocity v.
    virtual void HitGround(engine::Collider2D& ground, engine::Vec2 v) = 0;
    // A collider of a character the shot may hurt: not its thrower, and not the player of a level won.
    virtual void HitOwned(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v) = 0;

    void ShowTrail(bool visible);
    void SetColliderEnabled(bool enabled);

private:
    engine::Routine ShowLook();
    // One contact by the first checks, in their order.
    bool Contact(const ContactsAlongPath::Contact& contact) final;
    void ShowChildren(bool visible);

    ProjectileLaunch _launch;
    float _defaultGravityScale = 1;
    bool _isPlayer = false;
};
