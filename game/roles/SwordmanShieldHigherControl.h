#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/RoleBase.h"
#include "game/roles/SwordmanShieldControl.h"

// A shield bearer posted on a raised spot in front of an archer or caster. It stands guard while its ally
// lives; 10 s after the ally is gone, or 0.5 s after its shield flew off, it drops to the ground over 2 s
// and walks up to strike like any shield bearer (slowly while it still has its shield). Nothing starts any
// more once the player has lost.
class SwordmanShieldHigherControl : public SwordmanShieldControl {
public:
    static constexpr double AllyGoneWaitSeconds = 10.0;
    static constexpr double ShieldGoneWaitSeconds = 0.5;
    // The drop to the ground takes 1 / this seconds.
    static constexpr float FallDownRate = 0.5f;

    enum Status { Guarding = 0, AllyGone = 1, ShieldGone = 2 };
    // The height of the support's sprite at scale 1, in its own units.
    static constexpr float SupportSpriteHeight = 100;

    // The column under the raised spot; it is stretched down to the ground when the guard takes its post.
    engine::Ref<engine::GameObject> SupportTrans;

    // From the waves when it is placed: the ally it guards and the ground height to drop to.
    void SetRole(RoleBase* role) { _roleProtected = role; }
    void SetFallBackPosY(float posY) { _posY = posY; }
    RoleBase* RoleProtected() const { return _roleProtected.Get(); }
    float FallBackPosY() const { return _posY; }
    // Its local x when it took its post; the waves free that column when it dies.
    float RecordStartPosX() const { return _recordStartPosX; }
    int GuardStatus() const { return _status; }
    bool IsInFallDown() const { return _isInFallDown; }

    void OnStart() override;
    void OnUpdate() override;
    void ShieldFallDown() override;
    void GameFailAction() override;
    // Starts the drop for the given reason (the reason changes while it drops).
    void StatusChangeFallDown(int status);

private:
    bool CanChangeStatus() const;
    void ReachSupportToGround();
    void WatchAlly();
    void FallDown();

    engine::Ref<RoleBase> _roleProtected;
    float _posY = 0;
    float _recordStartPosX = 0;
    int _status = Guarding;
    bool _isRoleDeadOrNull = false;
    double _startTime = 0;
    bool _isEnd = false;
    bool _isInFallDown = false;
    double _fallDownTime = 0;
    engine::Vec3 _fallDownPos;
    float _fallDownStartPosY = 0;
};
