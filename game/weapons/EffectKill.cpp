/*
 * Turns a fatal effect blow into gold, a counted defeat, a status change and a death notice, in
 * that order, after ruling out corpses.
 */
#include "game/weapons/EffectKill.h"

#include "game/data/DataManager.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/WeaponFeedback.h"

bool EffectKill::Credit(RoleBase& role, bool killed) {
    if (!killed || role.IsDead) {
        return false;
    }
    DataManager& data = DataManager::Instance();
    data.HitDeadAddGold(GoldKind, GoldRate);
    data.AddEnemyCountDefeat();
    role.SetStatus(true);
    WeaponFeedback::Current().EnemyDead(role, true);
    return true;
}
