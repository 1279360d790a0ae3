#pragma once

#include "engine/core/SceneService.h"

namespace engine {
class GameObject;
}

class PlayerControl;

// What the player's controller asks of parts of the game that are not built yet, or that a test wants to
// watch: the equipment on the character, the headshot streak and its effects, and the throw statistics.
// The boot code installs the game's own, GamePlayerFeedback.
class PlayerFeedback : public engine::InstalledInterface<PlayerFeedback> {
public:
    virtual ~PlayerFeedback() = default;

    // The held weapon, helmet and shield put on the character.
    virtual void ChangeWeapon(PlayerControl& player, int weaponId) = 0;
    virtual void ChangeHelmet(PlayerControl& player, int helmetId) = 0;
    virtual void ChangeShield(PlayerControl& player, int shieldId) = 0;
    virtual bool IsHasShield(PlayerControl& player) = 0;
    virtual void HitShield(PlayerControl& player) = 0;
    // The held weapon's charged look (weapons 13 and 14 after a headshot).
    virtual void ShowOrHideWeaponEffect(PlayerControl& player, bool isVisible) = 0;
    // The current run of consecutive headshots.
    virtual int HeadShotStreak() = 0;
    // Makes a streak effect under parent (the big one for a long streak); null when none could be made.
    virtual engine::GameObject* CreateHeadShotEffect(engine::GameObject& parent, bool isBig) = 0;
    // The statistics total of thrown weapons.
    virtual void AddThrowWeaponCount() = 0;
};
