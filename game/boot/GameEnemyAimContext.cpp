/*
 * Looks up the player, the enemies and the tutorial state again on each call and stores nothing,
 * so no answer is left over from an earlier level.
 */
#include "game/boot/GameEnemyAimContext.h"

#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"

engine::GameObject* GameEnemyAimContext::Target() {
    return PlayerMgr::Instance().Player();
}

float GameEnemyAimContext::EnemyAngleInFront(engine::Vec3 localPosition) {
    return EnemyManager::Instance().GetEnemyAngleInFront(localPosition);
}

bool GameEnemyAimContext::IsShowGuideAttack() {
    return GameControl::IsShowGuideAttack();
}
