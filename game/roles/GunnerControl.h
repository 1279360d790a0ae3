#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/time/Routine.h"
#include "game/roles/RoleControlBase.h"

namespace engine {
class Collider2D;
class LineRenderer;
} // namespace engine

class GunnerRole;

// The gunner's and the marksman's behaviour: they sweep a visible laser slowly across the player and fire
// straight where the sweep stops. On its first frame it finds the band of aim angles whose line touches the
// player; a shot meant to hit stops near the middle of the band, one meant to miss further out. Never two
// hits in a row, and no shot while another enemy or an obstacle stands between the muzzle and the player
// (the hit rate rises all the same). A hit on the gunner collapses the laser and starts the cycle again.
// Angles are GunnerRole's aim angles.
class GunnerControl : public RoleControlBase {
public:
    static constexpr float CastRadius = 1;
    static constexpr float CastDistance = 2000;
    static constexpr double StartDelay = 1.5;
    static constexpr double CycleWait = 1.0;
    static constexpr double CycleWaitBelowHalfHp = 0.5;
    static constexpr double HoldBeforeShot = 1.0;
    static constexpr float Power = 200000;
    static constexpr float SlowedPower = 100000;
    // Degrees per second.
    static constexpr float SweepSpeed = 20;
    static constexpr float SlowedSweepSpeed = 10;
    // The band is looked for between these aim angles (level to the left and straight down), exclusive.
    static constexpr float BandLow = 90;
    static constexpr float BandHigh = 180;

    // The laser: a line whose object sits at the muzzle; point 0 at the muzzle, point 1 where it ends.
    engine::Ref<engine::LineRenderer> AimLine;

    void Start() override;
    void LateUpdate() override;
    void HitAction() override;
    void RoleDeadAction() override;
    void GameFailAction() override;

    float HitAngle() const { return _hitAngle; }
    float HitMaxAngle() const { return _hitMaxAngle; }
    float HitMinAngle() const { return _hitMinAngle; }
    bool IsHit() const { return _isHit; }
    float HitRate() const { return _hitRate; }
    float ShotPower() const { return _power; }
    bool IsStartShoot() const { return _isStartShoot; }
    bool IsAimLineShown() const;
    // The aim angle the current sweep stops at.
    float SweepTarget() const { return _sweepTarget; }
    // Something that is neither the player nor this gunner stands in the line of fire before the player.
    bool IsSheltered() const;

private:
    void FindBand();
    float FindEdge(float step, engine::Vec2 origin) const;
    void DelayStart();
    void StartShooting();
    engine::Routine Shooting();
    void Decide();
    float ChooseSweepTarget(float current) const;
    engine::Routine Rotate();
    void Launch();
    void ShowAimLine(bool shown);
    void CollapseLaser();
    // The first hit along the aim angle from origin, on the layers of the mask, of a collider that is not
    // this gunner's and that the line does not pass.
    std::optional<engine::RaycastHit2D>
    FirstForeignHit(engine::Vec2 origin, float angle, std::uint32_t layerMask,
                    const std::function<bool(const engine::Collider2D&)>& passes) const;
    bool IsOwnCollider(const engine::Collider2D& collider) const;
    engine::Vec2 Muzzle() const;
    // Where the muzzle would be with the gun turned to angle.
    engine::Vec2 MuzzleAt(float angle) const;
    GunnerRole* Role() const;

    engine::Ref<GunnerRole> _role;
    float _hitAngle = 0;
    float _hitMaxAngle = 0;
    float _hitMinAngle = 0;
    bool _isHit = false;
    float _power = Power;
    float _hitRate = 0;
    bool _isStartShoot = false;
    float _sweepTarget = 0;
};
