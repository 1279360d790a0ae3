#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The behaviour of a fighter (aiming, walking, casting), on the same object as its RoleBase. The body calls
// in at a hit, at death and when a helmet is knocked off; subclasses read the three flags in their own loops
// to stop acting, and every restart of a loop (after a hit, a stun, an animation's end, a delay) first asks
// CanResume(). Death and the player's loss cancel the controller's routines and delayed calls alike.
class RoleControlBase : public engine::Component {
public:
    // Shows the angry mark on the trunk, once.
    virtual void HitAction();
    // A knocked-off helmet stunned the character: its loops stop for 2 s, then HitAction restarts them,
    // unless the character died or started cheering meanwhile.
    virtual void HelmetFlyAction();
    // Stops every routine and delayed call of the controller.
    virtual void RoleDeadAction();
    // The player lost: this enemy stops and cheers.
    virtual void GameFailAction();
    // A slowing buff started or ended: the animation runs at half speed while it lasts.
    virtual void BuffChange(bool isStart);

    bool IsStunned() const { return _isStunned; }
    bool IsPlaySuccessAction() const { return _isPlaySuccessAction; }
    bool IsSpeedDown() const { return _isSpeedDown; }
    // Whether a stopped behaviour may start again: alive, not cheering and not stunned.
    bool CanResume() const;
    engine::GameObject* AngryEffectObj() const { return _angryEffectObj.Get(); }
    // What an enemy attacks: the player's root, as the battle's EnemyAimContext names it; null outside a
    // battle (a rig shown on its own) or when there is no one to attack.
    engine::GameObject* Target() const;

protected:
    RoleControlBase() = default;

    void DestroyAngryEffect();
    void StopActing();
    // The character moves off the ground piece it stood on (a ledge it jumps from, a raised spot it leaves):
    // the piece stays where it is, and goes with the character's object.
    void LeaveFloorBehind();
    // The hit reaction of the kinds that walk: the angry mark, then after seconds resume(), unless the
    // character may not act by then. A later hit starts the wait again.
    void PauseAfterHit(double seconds, std::function<void()> resume);
    void OnDestroy() override;

    bool _isStunned = false;
    engine::Ref<engine::GameObject> _angryEffectObj;
    bool _isPlaySuccessAction = false;
    bool _isSpeedDown = false;
    engine::Ref<engine::GameObject> _floorLeftBehind;
};
