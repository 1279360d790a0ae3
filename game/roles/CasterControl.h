#pragma once

#include "game/roles/EnemyAimControl.h"

// The spear throwers that stand where the waves put them (Caster, Grenader, Headless), and the base of
// those that arrive first (Axeman, Fisherman, Paraboy). The angle that throws level, _zeroAngle, is
// measured from the held weapon at the start; the ally in front lowers the upper limit by steps; a throw
// drawn below the line to the player is drawn again, and after eleven such draws it goes level.
class CasterControl : public EnemyAimControl {
public:
    static constexpr float DelayStartSeconds = 1.3f;
    static constexpr float RestartSeconds = 0.35f;

    // Once ready to shoot: the level's hit rate and the level throw's angle.
    void PrepareToShoot();

    void Start() override;
    void HitAction() override;
    void GameFailAction() override;

protected:
    EnemyAimSolver::Range AngleRange(bool isHit) override;
    bool IsBelowLine(float dip, float slope) const override;
    bool GiveUpLowShots(const EnemyAimSolver::Range& range) override;
    void LaunchWeapon() override;

    // The wait before each throw is t to 2t; with isImmediate the first throw goes on the next frame.
    void StartShooting(bool isImmediate);
    // Whether a hit restarts the cycle (the arriving kinds wait until their attacks are allowed).
    virtual bool IsCanAttack() const { return true; }

private:
    void DelayStart();
    engine::Routine Shooting(bool isImmediate);
};
