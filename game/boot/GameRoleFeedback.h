#pragma once

#include "game/roles/RoleFeedback.h"

// The feedback the game runs with: sounds through AudioManager, shakes through GameManager, blood through
// WeaponManager, effects through EffectManager, hit-point prompts through PromptManager and the boss bar
// through the start screen, and gold through the gold runner on gold levels. The statistics do not exist
// yet; their calls are seams that do nothing until their manager lands.
class GameRoleFeedback : public RoleFeedback {
public:
    void PlayAudio(AudioPlayType type) override;
    void CameraShake(bool isSmall) override;
    void CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) override;
    void CreateRecover(engine::GameObject& parent) override;
    void CreateEnemyDeadSoul(engine::Vec3 position) override;
    engine::GameObject* CreateEnemyAngryEffect(engine::GameObject& parent) override;
    void CreateBloodHeadBroken(engine::GameObject& parent) override;
    void ChangeBossHp(float ratio) override;
    void GiveGold(RoleBase& role, float ratio) override;
    void AddHitEnemyDamage(int damage) override;
};
