#include "game/boot/GameRoleFeedback.h"

#include "game/boot/GameManager.h"
#include "game/services/AudioManager.h"

void GameRoleFeedback::PlayAudio(AudioPlayType type) {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(type);
    }
}

void GameRoleFeedback::CameraShake(bool isSmall) {
    if (GameManager::Instance() == nullptr) {
        return;
    }
    if (isSmall) {
        GameManager::Instance()->CameraShakeSmall();
    } else {
        GameManager::Instance()->CameraShake();
    }
}

// Seam: the hit-point prompts come with the prompt manager.
void GameRoleFeedback::CreateHpChange(engine::Vec3 /*position*/, int /*amount*/, bool /*isShowTag*/,
                                      bool /*isAdd*/) {}

// Seam: the recover effect comes with the effect manager.
void GameRoleFeedback::CreateRecover(engine::GameObject& /*parent*/) {}

// Seam: the dead-soul effect comes with the effect manager.
void GameRoleFeedback::CreateEnemyDeadSoul(engine::Vec3 /*position*/) {}

// Seam: the angry mark comes with the effect manager.
engine::GameObject* GameRoleFeedback::CreateEnemyAngryEffect(engine::GameObject& /*parent*/) {
    return nullptr;
}

// Seam: the broken-head blood comes with the projectile factory.
void GameRoleFeedback::CreateBloodHeadBroken(engine::GameObject& /*parent*/) {}

// Seam: the boss health bar comes with the start screen.
void GameRoleFeedback::ChangeBossHp(float /*ratio*/) {}

// Seam: the gold-carrying swordsman (SwordmanGoldControl) comes with the melee enemies; it will pay only on
// a gold level (EnemyManager::IsGoldLevel) and only when the role carries one.
void GameRoleFeedback::GiveGold(RoleBase& /*role*/, float /*ratio*/) {}

// Seam: the battle statistics record comes with the statistics data.
void GameRoleFeedback::AddHitEnemyDamage(int /*damage*/) {}
