#pragma once

#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "game/services/AudioPlayType.h"

namespace engine {
class GameObject;
}

class RoleBase;

// What a fighter's body tells the rest of the game: sounds, camera shakes, prompts, effects, the boss bar,
// gold and statistics. The body talks to this interface rather than to the managers directly, so that a
// test can watch what a hit caused, and so that the managers still to come (prompts, effects, statistics)
// plug in at one place. The boot code installs the game's own, GameRoleFeedback.
class RoleFeedback : public engine::InstalledInterface<RoleFeedback> {
public:
    virtual ~RoleFeedback() = default;

    virtual void PlayAudio(AudioPlayType type) = 0;
    virtual void CameraShake(bool isSmall) = 0;
    // Floats a hit-point number at a world position.
    virtual void CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) = 0;
    virtual void CreateRecover(engine::GameObject& parent) = 0;
    virtual void CreateEnemyDeadSoul(engine::Vec3 position) = 0;
    // Returns the angry mark made, or null when none could be made.
    virtual engine::GameObject* CreateEnemyAngryEffect(engine::GameObject& parent) = 0;
    virtual void CreateBloodHeadBroken(engine::GameObject& parent) = 0;
    // The boss health bar, as a fraction of the boss's maximum.
    virtual void ChangeBossHp(float ratio) = 0;
    // Damage on a gold level pays out through a gold-carrying enemy, as a fraction of its maximum.
    virtual void GiveGold(RoleBase& role, float ratio) = 0;
    // The statistics total of damage dealt by the player.
    virtual void AddHitEnemyDamage(int damage) = 0;
};
