#include "game/roles/GamePlayerFeedback.h"

#include "game/weapons/WeaponFeedback.h"

// Seam: the player's equipment control puts the held weapon, helmet and shield on the rig; until it comes
// the character keeps the weapon, and no helmet or shield, of its template.
void GamePlayerFeedback::ChangeWeapon(PlayerControl& /*player*/, int /*weaponId*/) {}
void GamePlayerFeedback::ChangeHelmet(PlayerControl& /*player*/, int /*helmetId*/) {}
void GamePlayerFeedback::ChangeShield(PlayerControl& /*player*/, int /*shieldId*/) {}
bool GamePlayerFeedback::IsHasShield(PlayerControl& /*player*/) {
    return false;
}
void GamePlayerFeedback::HitShield(PlayerControl& /*player*/) {}
void GamePlayerFeedback::ShowOrHideWeaponEffect(PlayerControl& /*player*/, bool /*isVisible*/) {}

int GamePlayerFeedback::HeadShotStreak() {
    return WeaponFeedback::Current().HeadShotStreak();
}

// Seam: the streak effects come with the effect manager.
engine::GameObject* GamePlayerFeedback::CreateHeadShotEffect(engine::GameObject& /*parent*/, bool /*isBig*/) {
    return nullptr;
}

// Seam: the battle statistics record comes with the statistics data.
void GamePlayerFeedback::AddThrowWeaponCount() {}
