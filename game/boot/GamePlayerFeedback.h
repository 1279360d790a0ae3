#pragma once

#include "game/roles/PlayerFeedback.h"

// The player feedback of the running game: the weapon, helmet and shield are the character's equipment
// control's; the streak comes from the weapons' feedback (the count that also sets a headshot kill's gold),
// the streak effects from the effect manager; the throw count is a seam for the statistics record.
class GamePlayerFeedback : public PlayerFeedback {
public:
    void ChangeWeapon(PlayerControl& player, int weaponId) override;
    void ChangeHelmet(PlayerControl& player, int helmetId) override;
    void ChangeShield(PlayerControl& player, int shieldId) override;
    bool IsHasShield(PlayerControl& player) override;
    void HitShield(PlayerControl& player) override;
    void ShowOrHideWeaponEffect(PlayerControl& player, bool isVisible) override;
    int HeadShotStreak() override;
    engine::GameObject* CreateHeadShotEffect(engine::GameObject& parent, bool isBig) override;
    void AddThrowWeaponCount() override;
};
