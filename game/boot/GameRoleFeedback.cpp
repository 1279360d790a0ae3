/*
 * Routes what happens to a role to the sound, camera, prompt, effect, blood and boss bar code.
 * Nothing is stored between calls. The audio manager, the game manager and the start screen may be
 * absent, in which case their request is silently skipped, while the effect, prompt, weapon and
 * enemy managers are used without such a test.
 */
#include "game/boot/GameRoleFeedback.h"

#include "game/battle/EnemyManager.h"
#include "game/boot/GameManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/PromptManager.h"
#include "game/roles/SwordmanGoldControl.h"
#include "game/screens/StartView.h"
#include "game/services/AudioManager.h"
#include "game/weapons/WeaponManager.h"

void GameRoleFeedback::PlayAudio(AudioPlayType type) {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(type);
    }
}

void GameRoleFeedback::CameraShake(bool isSmall) {
    // One test covers both shakes below, since each goes through the same GameManager instance.
    if (GameManager::Instance() == nullptr) {
        return;
    }
    if (isSmall) {
        GameManager::Instance()->CameraShakeSmall();
    } else {
        GameManager::Instance()->CameraShake();
    }
}

void GameRoleFeedback::CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) {
    PromptManager::Instance().CreateHpChange(position, amount, isShowTag, isAdd);
}

void GameRoleFeedback::CreateRecover(engine::GameObject& parent) {
    EffectManager::Instance().CreateRecover(parent);
}

void GameRoleFeedback::CreateEnemyDeadSoul(engine::Vec3 position) {
    EffectManager::Instance().CreateEnemyDeadSoul(position);
}

// Hands back the effect manager's object, unlike the other effect calls here, so the caller can
// keep hold of it.
engine::GameObject* GameRoleFeedback::CreateEnemyAngryEffect(engine::GameObject& parent) {
    return EffectManager::Instance().CreateEnemyAngryEffect(parent);
}

void GameRoleFeedback::CreateBloodHeadBroken(engine::GameObject& parent) {
    WeaponManager::Instance().CreateBloodHeadBroken(parent);
}

void GameRoleFeedback::ChangeBossHp(float ratio) {
    // Without a start screen the ratio is lost, not saved for a later one.
    if (StartView* view = StartView::Instance()) {
        view->ChangeBossHp(ratio);
    }
}

// Only a gold runner pays, and only on a gold level.
void GameRoleFeedback::GiveGold(RoleBase& role, float ratio) {
    if (!EnemyManager::Instance().IsGoldLevel()) {
        return;
    }
    // The component itself marks a gold runner: a role lacking it pays nothing even on a gold
    // level.
    if (auto* runner = role.GetGameObject().GetComponent<SwordmanGoldControl>()) {
        runner->GiveGold(ratio);
    }
}

// Seam: the battle statistics record comes with the statistics data.
void GameRoleFeedback::AddHitEnemyDamage(int /*damage*/) {}
