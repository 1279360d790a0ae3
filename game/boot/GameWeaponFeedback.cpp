/*
 * Links weapons and projectiles to the rest of the battle: they report hits, kills and losses
 * here, and ask here for the level's state and the headshot streak. Each call looks up its target
 * afresh and stores nothing. Where that target can be null, a request is dropped and a query gives
 * a neutral answer, zero or false.
 */
#include "game/boot/GameWeaponFeedback.h"

#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/effects/EffectManager.h"
#include "game/effects/PromptManager.h"
#include "game/roles/DefeatCause.h"
#include "game/roles/PlayerControl.h"
#include "game/screens/StartView.h"
#include "game/screens/StartViewHeadShot2.h"
#include "game/services/AudioManager.h"

void GameWeaponFeedback::PlayAudio(AudioPlayType type) {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(type);
    }
}

void GameWeaponFeedback::Vibrate(engine::HapticStrength strength) {
    engine::Haptics::Impact(strength);
}

void GameWeaponFeedback::CreateHitSpark(engine::Vec3 position) {
    EffectManager::Instance().CreateHitSpark(position);
}

void GameWeaponFeedback::CreateHitFloor(engine::Vec3 position) {
    EffectManager::Instance().CreateHitFloor(position);
}

void GameWeaponFeedback::CreateHitApple(engine::Vec3 position) {
    EffectManager::Instance().CreateHitApple(position);
}

void GameWeaponFeedback::CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) {
    PromptManager::Instance().CreateHpChange(position, amount, isShowTag, isAdd);
}

void GameWeaponFeedback::CreatePuzzle(engine::GameObject& over) {
    PromptManager::Instance().CreatePuzzle(over);
}

void GameWeaponFeedback::ShowHeadShot() {
    if (StartView* view = StartView::Instance()) {
        view->ShowHeadShot();
    }
}

// The top bar's combo is the streak; without it a headshot kill pays the base rate.
int GameWeaponFeedback::HeadShotStreak() {
    const StartViewHeadShot2* combo = StartViewHeadShot2::Instance();
    return combo != nullptr ? combo->Count() : 0;
}

void GameWeaponFeedback::MakeHeadShot() {
    // The player comes from PlayerMgr here and may be null, in which case there is no headshot
    // reaction.
    if (PlayerControl* player = PlayerMgr::Instance().PlayerContrl()) {
        player->MakeHeadShot();
    }
}

// Seam: the battle statistics come with the statistics data.
void GameWeaponFeedback::AddStat(Stat /*stat*/) {}

// False also when no GameControl exists, so false here together with false from IsLevelWon does
// not prove that the level was lost.
bool GameWeaponFeedback::IsLevelRunning() {
    return GameControl::Instance() != nullptr && GameControl::Instance()->IsStart();
}

bool GameWeaponFeedback::IsLevelWon() {
    return GameControl::Instance() != nullptr && GameControl::Instance()->IsSuccess();
}

// The killer is a pointer and is passed on as it is, null included, while the melee version takes
// a reference and always has one.
void GameWeaponFeedback::FailLevel(const RoleBase* killer, std::string_view projectile) {
    if (GameControl::Instance() != nullptr) {
        GameControl::Instance()->Fail(DefeatCause::Describe(killer, projectile));
    }
}

void GameWeaponFeedback::EnemyDead(RoleBase& role, bool isPlayer) {
    // The last argument is the death sound flag, fixed to true here; GameMeleeFeedback lets its
    // caller choose it.
    EnemyManager::Instance().Dead(&role, isPlayer, true);
}
