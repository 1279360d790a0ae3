/*
 * Passes the events of melee fights on to the managers that act on them and keeps no state of its
 * own. Arguments travel unchanged, except in FailLevel, which turns the killer into a defeat
 * description first. GameControl and AudioManager are reached through pointers that can be null,
 * so a loss or a sound is dropped when they are absent. The other managers are used by reference,
 * without a check.
 */
#include "game/boot/GameMeleeFeedback.h"

#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/data/DataManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/PromptManager.h"
#include "game/roles/DefeatCause.h"
#include "game/services/AudioManager.h"
#include "game/weapons/EquipmentBase.h"
#include "game/weapons/WeaponManager.h"

float GameMeleeFeedback::StrikingLineX() {
    return EnemyManager::Instance().SwordmanFinalPos.x;
}

// Read from the start position, while StrikingLineX reads the final one, so the two values follow
// different points.
float GameMeleeFeedback::GroundY() {
    return EnemyManager::Instance().SwordmanStartPos.y;
}

void GameMeleeFeedback::EnemyDead(RoleBase& role, bool isPlayer, bool isPlayDeadSound) {
    EnemyManager::Instance().Dead(&role, isPlayer, isPlayDeadSound);
}

void GameMeleeFeedback::FailLevel(const RoleBase& killer) {
    if (GameControl::Instance() != nullptr) {
        // The word "blade" stands where GameWeaponFeedback::FailLevel passes the projectile's
        // name.
        GameControl::Instance()->Fail(DefeatCause::Describe(&killer, "blade"));
    }
}

// Seam: the battle statistics come with the statistics data.
void GameMeleeFeedback::AddPlayerBeHitCount() {}

void GameMeleeFeedback::PlayAudio(AudioPlayType type) {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(type);
    }
}

void GameMeleeFeedback::Vibrate(engine::HapticStrength strength) {
    engine::Haptics::Impact(strength);
}

void GameMeleeFeedback::CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) {
    PromptManager::Instance().CreateHpChange(position, amount, isShowTag, isAdd);
}

void GameMeleeFeedback::CreateBlood(engine::Vec3 position, engine::Vec2 right) {
    WeaponManager::Instance().CreateBlood(position, right);
}

void GameMeleeFeedback::ChangeGold(int amount) {
    DataManager::Instance().ChangeGold(amount);
}

void GameMeleeFeedback::CreateGoldLevelEffect(engine::Vec3 position, int count) {
    EffectManager::Instance().CreateGoldLevelEffect(position, count);
}

bool GameMeleeFeedback::ArmShield(engine::GameObject& shieldPoint, int hitCount,
                                  std::function<void()> onFlyOff) {
    auto* shield = shieldPoint.GetComponentInChildren<EquipmentBase>(true);
    if (shield == nullptr) {
        // With no equipment under the shield point, onFlyOff is discarded without being called,
        // and false tells the caller that nothing was armed.
        return false;
    }
    shield->SetHitCount(hitCount, false);
    shield->SetCallback(std::move(onFlyOff));
    return true;
}
