#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"

namespace engine {
class Animator;
}

// A sword-bearing enemy that walks in from the right to the striking line in front of the player and swings
// there (the swing animation repeats, and each swing arms the blade once). A hit pauses the walk for 0.3 s;
// a slowed swordsman walks at half speed. The shield, guard and wolfman variants build on it.
class SwordmanControl : public RoleControlBase {
public:
    static constexpr float _moveSpeedDefault = -360;
    static constexpr double HitPauseSeconds = 0.3;
    static constexpr float SlowedMoveFactor = 0.5f;

    void HitAction() override;
    void GameFailAction() override;

    // The first frame's setup.
    virtual void OnStart();
    // Starts the walk from where it stands towards the striking line at the default speed.
    virtual void StartMove();
    virtual void OnUpdate();
    // One frame of the walk, which stops on the line and starts the swing.
    virtual void DoMove();
    // The pause after a hit is over.
    virtual void HitDelayCanMove();

    float MoveSpeed() const { return _moveSpeed; }
    float FinalPosX() const { return _finalPosX; }
    bool IsStopMove() const { return _isStopMove; }
    bool IsHitStop() const { return _isHitStop; }

    void Start() override;
    void Update() override;

protected:
    RoleBase* Role() const { return _role.Get(); }
    // Whether the walk may advance this frame.
    bool CanWalk() const;
    // Walks on or stands, and the animation with it.
    void SetWalking(bool isWalking);

    engine::Ref<engine::Animator> _anim;
    engine::Ref<RoleBase> _role;
    engine::Vec3 _curPos;
    float _finalPosX = 0;
    float _moveSpeed = _moveSpeedDefault;
    bool _isStopMove = true;
    bool _isHitStop = false;
};
