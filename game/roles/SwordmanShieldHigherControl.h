#pragma once

#include "engine/core/Ref.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"

// Placeholder until the melee enemies are built: the shield guard on its raised post keeps what the enemy
// waves tell it (the ally it guards, the height to drop to) and the column x it took its post on, and stands
// there; guarding, dropping down and striking come with its behaviour.
class SwordmanShieldHigherControl : public RoleControlBase {
public:
    void SetRole(RoleBase* role) { _roleProtected = role; }
    void SetFallBackPosY(float posY) { _posY = posY; }
    RoleBase* RoleProtected() const { return _roleProtected.Get(); }
    float FallBackPosY() const { return _posY; }
    // Its local x when it took its post; the waves free that column when it dies.
    float RecordStartPosX() const { return _recordStartPosX; }

    void Start() override;

private:
    engine::Ref<RoleBase> _roleProtected;
    float _posY = 0;
    float _recordStartPosX = 0;
};
