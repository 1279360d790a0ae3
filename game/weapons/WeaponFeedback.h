#pragma once

#include <string_view>

#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "engine/platform/Haptics.h"
#include "game/services/AudioPlayType.h"

namespace engine {
class GameObject;
}

class RoleBase;

// What a projectile tells the rest of the game, and the level state it asks about: sounds, vibration,
// hit effects, prompts, the headshot banner and streak, statistics, the level's running, won and lost
// states, and an enemy's death. Projectiles talk to this interface rather than to the managers, so a test
// can watch what a contact caused, and the managers still to come (effects, prompts, statistics) plug in
// at one place. The boot code installs the game's own, GameWeaponFeedback.
class WeaponFeedback : public engine::InstalledInterface<WeaponFeedback> {
public:
    enum class Stat { HeadShotCount, ThrowWeaponHitCount, PlayerBeHitCount };

    virtual ~WeaponFeedback() = default;

    virtual void PlayAudio(AudioPlayType type) = 0;
    virtual void Vibrate(engine::HapticStrength strength) = 0;
    virtual void CreateHitSpark(engine::Vec3 position) = 0;
    virtual void CreateHitFloor(engine::Vec3 position) = 0;
    virtual void CreateHitApple(engine::Vec3 position) = 0;
    // Floats a hit-point number at a world position.
    virtual void CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) = 0;
    // The puzzled mark over a character killed by its own deflected spear.
    virtual void CreatePuzzle(engine::GameObject& over) = 0;
    virtual void ShowHeadShot() = 0;
    // The current headshot streak, which is the gold rate of a kill.
    virtual int HeadShotStreak() = 0;
    // The player's own reaction to a headshot it scored.
    virtual void MakeHeadShot() = 0;
    virtual void AddStat(Stat stat) = 0;
    virtual bool IsLevelRunning() = 0;
    virtual bool IsLevelWon() = 0;
    // The player was killed by this projectile (named as its object is) of killer, null when the thrower is
    // gone.
    virtual void FailLevel(const RoleBase* killer, std::string_view projectile) = 0;
    // An enemy was killed: counted by the waves, with its death sound; isPlayer credits the player.
    virtual void EnemyDead(RoleBase& role, bool isPlayer) = 0;
    // A fireball caught in a blast bursts.
    virtual void FireballBoomHit(engine::GameObject& fireball, bool isPlayer) = 0;
};
