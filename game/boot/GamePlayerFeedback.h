#pragma once

#include "game/roles/PlayerFeedback.h"

// The player feedback of the running game: the held weapon shows the equipped weapon's look, the streak
// comes from the weapons' feedback (the count that also sets a headshot kill's gold); helmets, shields, the
// streak effects come from the effect manager; helmets, shields and the throw count are seams for the
// equipment control and the statistics record.
class GamePlayerFeedback : public PlayerFeedback {
public:
    // The child of the held weapon under which its look is made; the look's "Normal" and "Effect" children
    // are the plain and the charged looks.
    static constexpr const char* LookNode = "Look";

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
