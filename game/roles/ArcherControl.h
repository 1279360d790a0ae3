#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Vector.h"
#include "game/roles/EnemyAimControl.h"

class ArcherRole;

// The archer: it stands where the waves put it and, 1.5 s after it appears, draws and looses arrows. Each
// draw pulls the string, the drawing hand and the arrow back together while the upper body turns. Its
// level angle is 0; the ally in front keeps its arrows from flying low; eleven arrows drawn below the line
// to the player in a row go with the fallback force. A hit stops the cycle until the hit animation ends;
// none starts while the first level's attack tutorial is due.
class ArcherControl : public EnemyAimControl, public engine::AnimationEventReceiver {
public:
    static constexpr float DelayStartSeconds = 1.5f;
    static constexpr float HideArrowDelay = 0.05f;
    static constexpr float RestartDelay = 0.3f;

    ArcherControl();

    void Awake() override;
    void Start() override;
    // Stops the cycle until the hit animation ends (at once after a stun, which has none).
    void HitAction() override;
    void RoleDeadAction() override;
    void GameFailAction() override;
    // The end of the hit animation.
    virtual void HitAnimEnd();

    // The draw, in the local space of the upper body (the string in the bow's).
    engine::Vec3 DefaultWeaponPos() const { return _defaultWeaponPos; }
    engine::Vec3 FinalWeaponPos() const { return _finalWeaponPos; }
    engine::Vec3 FinalBowlinePos() const { return _finalBowlinePos; }
    engine::Vec3 DefaultBowlinePos() const { return _defaultBowlinePos; }

protected:
    EnemyAimSolver::Range AngleRange(bool isHit) override;
    bool IsBelowLine(float dip, float slope) const override;
    bool GiveUpLowShots(const EnemyAimSolver::Range& range) override;
    bool LaunchesBackward() const override { return true; }
    void BeginAim() override;
    void TurnFrame(float k) override;
    void LaunchWeapon() override;

    // The string goes back, the arrow flies and the hand is empty a moment later.
    void Loose();
    // The wait of t to 2t, then the next shot; none while the attack tutorial is due.
    void StartShooting();
    // Arms back to their rest, feet level.
    void ResetPose();
    ArcherRole* Archer() const;
    void SetString(engine::Vec3 middle);

    bool _isHitBeforeFirstShoot = false;

private:
    void DelayStart();
    engine::Routine Shooting();
    void ComputeDrawPositions();

    engine::Vec3 _defaultWeaponPos;
    engine::Vec3 _finalWeaponPos;
    engine::Vec3 _defaultArmPos;
    engine::Vec3 _defaultArmPos2;
    engine::Vec3 _finalArmPos;
    engine::Vec3 _defaultBowlinePos;
    engine::Vec3 _finalBowlinePos;
    engine::Vec3 _armStartPos;
    engine::Vec3 _armStartPos2;
};
