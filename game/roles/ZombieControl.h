#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"

namespace engine {
class Animator;
}

// The zombie comes in on a ledge at any height: it walks to 100 units short of the striking line, jumps
// off (its jump animation calls "JumpStart" when it takes off; the ledge it leaves goes soon after) onto
// the line, falls to the ground, gets up
// and swings. Slowed, it walks and jumps at half speed but falls at full speed; a hit pauses only the walk.
class ZombieControl : public RoleControlBase, public engine::AnimationEventReceiver {
public:
    static constexpr float WalkStopBeforeLine = 100;
    static constexpr float Gravity = -980;
    static constexpr double HitPauseSeconds = 0.3;
    static constexpr float SlowedMoveFactor = 0.5f;
    static constexpr double LedgeLingerSeconds = 0.6;

    ZombieControl();

    void HitAction() override;
    void GameFailAction() override;
    // The jump takes off.
    void JumpStart();

    bool IsStopMove() const { return _isStopMove; }
    bool IsInJump() const { return _isInJump; }
    bool IsInFall() const { return _isInFall; }
    bool IsHitStop() const { return _isHitStop; }

    void Start() override;
    void Update() override;

private:
    bool IsAlive() const;
    float SlowFactor() const;
    void Walk(float deltaTime);
    void Jump(float deltaTime);
    void Fall(float deltaTime);
    void SetTrigger(const char* name);
    void SetWalking(bool isWalking);

    engine::Ref<engine::Animator> _anim;
    engine::Ref<RoleBase> _role;
    engine::Vec3 _curPos;
    float _moveFinalPosX = 0;
    float _moveSpeed = -180;
    bool _isStopMove = true;
    bool _isInJump = false;
    float _jumpFinalPosX = 0;
    float _jumpSpeed = -360;
    bool _isInFall = false;
    float _fallFinalPosY = 0;
    float _fallSpeed = -180;
    bool _isHitStop = false;
};
