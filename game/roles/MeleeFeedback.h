#pragma once

#include <functional>

#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "engine/platform/Haptics.h"
#include "game/services/AudioPlayType.h"

namespace engine {
class GameObject;
}

class RoleBase;

// What the sword-bearing enemies ask of the level around them and tell it: the striking line and the
// ground from the enemy waves, an enemy that leaves the field, the player's loss, blood, prompts, gold,
// the coin burst and the shield they carry. The characters talk to this interface rather than to the
// battle's managers, which sit above them; the boot code installs the game's own, GameMeleeFeedback, and
// a test may watch instead.
class MeleeFeedback : public engine::InstalledInterface<MeleeFeedback> {
public:
    virtual ~MeleeFeedback() = default;

    // The x where walking enemies stop and swing, local to the enemies' parent.
    virtual float StrikingLineX() = 0;
    // The ground height walking enemies land on, local to the enemies' parent.
    virtual float GroundY() = 0;
    // An enemy is gone from the field: killed (by the player or not) or escaped.
    virtual void EnemyDead(RoleBase& role, bool isPlayer, bool isPlayDeadSound) = 0;
    // The player's hit points ran out under killer's blow.
    virtual void FailLevel(const RoleBase& killer) = 0;
    // The statistics count of blows the player took.
    virtual void AddPlayerBeHitCount() = 0;
    virtual void PlayAudio(AudioPlayType type) = 0;
    virtual void Vibrate(engine::HapticStrength strength) = 0;
    // Floats a hit-point number at a world position.
    virtual void CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) = 0;
    // A spray of blood at a world position, its x axis along right.
    virtual void CreateBlood(engine::Vec3 position, engine::Vec2 right) = 0;
    virtual void ChangeGold(int amount) = 0;
    // The burst of count coins flying from a world position to the gold counter.
    virtual void CreateGoldLevelEffect(engine::Vec3 position, int count) = 0;
    // The shield worn at shieldPoint absorbs hitCount hits and calls onFlyOff once it has flown off;
    // false when nothing is worn there.
    virtual bool ArmShield(engine::GameObject& shieldPoint, int hitCount, std::function<void()> onFlyOff) = 0;
};
