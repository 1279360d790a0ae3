#pragma once

#include "game/weapons/WeaponFeedback.h"

// The feedback the game runs with: sounds through AudioManager, vibration through the haptics plug-in, the
// level state through GameControl, deaths through EnemyManager, the headshot reaction through the player's
// controller, effects through EffectManager, prompts and the puzzled mark through PromptManager, the
// headshot combo and its streak through the start screen's top bar. The statistics counters do not exist
// yet; their calls are seams that do nothing until their manager lands.
class GameWeaponFeedback : public WeaponFeedback {
public:
    void PlayAudio(AudioPlayType type) override;
    void Vibrate(engine::HapticStrength strength) override;
    void CreateHitSpark(engine::Vec3 position) override;
    void CreateHitFloor(engine::Vec3 position) override;
    void CreateHitApple(engine::Vec3 position) override;
    void CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) override;
    void CreatePuzzle(engine::GameObject& over) override;
    void ShowHeadShot() override;
    int HeadShotStreak() override;
    void MakeHeadShot() override;
    void AddStat(Stat stat) override;
    bool IsLevelRunning() override;
    bool IsLevelWon() override;
    void FailLevel(const RoleBase* killer, std::string_view projectile) override;
    void EnemyDead(RoleBase& role, bool isPlayer) override;
    // The mages' fireballs do not burst yet.
    void FireballBoomHit(engine::GameObject& /*fireball*/, bool /*isPlayer*/) override {}
};
