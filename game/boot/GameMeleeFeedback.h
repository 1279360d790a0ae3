#pragma once

#include "game/roles/MeleeFeedback.h"

// The feedback the sword-bearing enemies run with: the striking line, the ground and the deaths through
// EnemyManager, the loss through GameControl, blood through WeaponManager, prompts through PromptManager,
// gold through DataManager, the coin burst through EffectManager and the shield through the
// EquipmentBase worn at the shield point. The statistics do not exist yet: their
// count is a seam that does nothing until they land.
class GameMeleeFeedback : public MeleeFeedback {
public:
    float StrikingLineX() override;
    float GroundY() override;
    void EnemyDead(RoleBase& role, bool isPlayer, bool isPlayDeadSound) override;
    void FailLevel(const RoleBase& killer) override;
    void AddPlayerBeHitCount() override;
    void PlayAudio(AudioPlayType type) override;
    void Vibrate(engine::HapticStrength strength) override;
    void CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) override;
    void CreateBlood(engine::Vec3 position, engine::Vec2 right) override;
    void ChangeGold(int amount) override;
    void CreateGoldLevelEffect(engine::Vec3 position, int count) override;
    bool ArmShield(engine::GameObject& shieldPoint, int hitCount, std::function<void()> onFlyOff) override;
};
