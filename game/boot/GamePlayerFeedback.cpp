/*
 * Carries the player's equipment requests to the PlayerEquipmentControl on the same game object,
 * and the headshot queries to the weapon feedback and the effect manager. No state is kept here,
 * so the equipment control remains the one source for what the character wears.
 */
#include "game/boot/GamePlayerFeedback.h"

#include "engine/core/GameObject.h"
#include "game/effects/EffectManager.h"
#include "game/roles/PlayerControl.h"
#include "game/weapons/PlayerEquipmentControl.h"
#include "game/weapons/WeaponFeedback.h"

namespace {

// Looks the component up anew on each call and returns null when the player's object has none.
// Callers must test the result: the change and hit requests then do nothing.
PlayerEquipmentControl* Equipment(PlayerControl& player) {
    return player.GetGameObject().GetComponent<PlayerEquipmentControl>();
}

} // namespace

void GamePlayerFeedback::ChangeWeapon(PlayerControl& player, int weaponId) {
    if (PlayerEquipmentControl* equipment = Equipment(player)) {
        equipment->ChangeWeapon(weaponId);
    }
}

void GamePlayerFeedback::ShowOrHideWeaponEffect(PlayerControl& player, bool isVisible) {
    if (PlayerEquipmentControl* equipment = Equipment(player)) {
        equipment->ShowOrHideEffect(isVisible);
    }
}

void GamePlayerFeedback::ChangeHelmet(PlayerControl& player, int helmetId) {
    if (PlayerEquipmentControl* equipment = Equipment(player)) {
        equipment->ChangeHelmet(helmetId);
    }
}

void GamePlayerFeedback::ChangeShield(PlayerControl& player, int shieldId) {
    if (PlayerEquipmentControl* equipment = Equipment(player)) {
        equipment->ChangeShield(shieldId);
    }
}

bool GamePlayerFeedback::IsHasShield(PlayerControl& player) {
    PlayerEquipmentControl* equipment = Equipment(player);
    // A player without an equipment control counts as having no shield; the null test must come
    // first, as the right side dereferences the pointer.
    return equipment != nullptr && equipment->IsHasShield();
}

void GamePlayerFeedback::HitShield(PlayerControl& player) {
    if (PlayerEquipmentControl* equipment = Equipment(player)) {
        equipment->HitShield();
    }
}

int GamePlayerFeedback::HeadShotStreak() {
    // Asks whichever weapon feedback is current instead of counting here, so both sides see the
    // same streak.
    return WeaponFeedback::Current().HeadShotStreak();
}

engine::GameObject* GamePlayerFeedback::CreateHeadShotEffect(engine::GameObject& parent, bool isBig) {
    return EffectManager::Instance().CreateHeadShotEffect(parent, isBig);
}

// Seam: the battle statistics record comes with the statistics data.
void GamePlayerFeedback::AddThrowWeaponCount() {}
