#pragma once

#include "engine/tween/Tween.h"
#include "game/roles/SwordmanControl.h"

// The wolfman: a swordsman of 300 hit points whose blows cost 90, and who recoils 400 units to the right
// over 0.6 s at every hit; when the recoil ends it walks back to the line and swings again.
class WolfmanControl : public SwordmanControl {
public:
    static constexpr int WolfmanHp = 300;
    static constexpr float RecoilDistance = 400;
    static constexpr double RecoilSeconds = 0.6;

    void OnStart() override;
    void HitAction() override;
    // The recoil, not the pause, ends the wolfman's stop after a hit.
    void HitDelayCanMove() override {}
    void RoleDeadAction() override;
    void GameFailAction() override;

    bool IsRecoiling() const { return _recoil.IsActive(); }

private:
    void RecoilEnd();

    engine::Tween _recoil;
};
