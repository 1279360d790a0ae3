#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/roles/ArcherControl.h"

// An archer on horseback: it rides from where the waves put it to the left end of its run and back, in 2
// to 4 s each way. At the left end the horse turns, the rider waits 1 s and looses one arrow 0.2 s into
// the wait, drawn from its whole range (no ally rule, no hit half: the roll only sets the force). Its horse
// takes two projectiles; then the rider is on foot and shoots like an archer from where it stands. A hit
// or a stun stops the ride's waits; when the reaction ends, the rider rides on.
class BowRiderControl : public ArcherControl {
public:
    static constexpr float DefaultFinalPosX = -218;
    static constexpr float TurnWaitSeconds = 1.0f;
    static constexpr float ShotDelaySeconds = 0.2f;
    static constexpr float HorseHitPause = 0.3f;
    static constexpr float HorseDestroyDelay = 1.0f;
    static constexpr float DismountedEdgeOffset = 60;
    // The turned horse stands this far back.
    static constexpr float TurnedHorseX = 48;

    engine::Ref<engine::GameObject> HorseTrans;

    bool IsHorseDead() const { return _isHorseDead; }
    bool IsMoveLeft() const { return _isMoveLeft; }
    bool IsArriveStop() const { return _isArriveStop; }

    // The horse was hit; isHorseDead when it can take no more.
    void HorseHit(bool isHorseDead);

    void Start() override;
    void Update() override;
    void HitAnimEnd() override;
    void RoleDeadAction() override;
    void GameFailAction() override;

protected:
    EnemyAimSolver::Range AngleRange(bool isHit) override;
    void LaunchWeapon() override;

private:
    engine::Routine WaitAtTurn();
    void ArriveLeft();
    void ArriveRight();
    void RideOn();
    void TurnHorse(bool isTurned);

    float _startPosX = 0;
    float _finalPosX = DefaultFinalPosX;
    float _totalTime = 0;
    double _hitStopUntil = 0;
    bool _isStopMove = false;
    bool _isArriveStop = false;
    bool _isMoveLeft = true;
    bool _isHorseDead = false;
};
