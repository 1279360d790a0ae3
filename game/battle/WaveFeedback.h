#pragma once

#include <string>

#include "engine/core/SceneService.h"

namespace engine {
class GameObject;
}

// What the enemy waves tell parts of the game that are not built yet, or that a test wants to watch: the
// player's health (apples come only to a hurt player), the boss banner and bar, the banner advertisement, the
// skin trial, the kill statistics and the super boss. The boot code installs the game's own,
// GameWaveFeedback.
class WaveFeedback : public engine::InstalledInterface<WaveFeedback> {
public:
    virtual ~WaveFeedback() = default;

    virtual bool IsPlayerFullHp() = 0;
    // The boss banner with its name and the boss hit-point bar.
    virtual void ShowBossBanner(const std::string& name) = 0;
    virtual void HideBossHp() = 0;
    virtual void HideAdBanner() = 0;
    virtual void EndSkinTrial() = 0;
    // One enemy died: by the player's hand, or by anything else (an ally's projectile, a hazard).
    virtual void CountKill(bool isPlayer) = 0;
    virtual void InitSuperBoss(engine::GameObject* parent) = 0;
    virtual void EnterSuperBoss() = 0;
    virtual void ClearSuperBoss() = 0;
};
