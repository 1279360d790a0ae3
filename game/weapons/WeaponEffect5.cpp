/*
 * Either kind of strike ends in one shared payment, made when this throw drew its effect.
 */
#include "game/weapons/WeaponEffect5.h"

#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/effects/PromptManager.h"
#include "game/weapons/WeaponFeedback.h"

void WeaponEffect5::HitEnemy(engine::Collider2D& /*other*/, RoleBase* /*roleBase*/) {
    PayGold();
}

void WeaponEffect5::HitSuperBoss(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/, int /*damage*/) {
    PayGold();
}

void WeaponEffect5::PayGold() {
    if (!_isEffect) {
        return;
    }
    // These hooks skip the base versions, which would settle the marker, so it is hidden here.
    ShowMarker(false);
    DataManager::Instance().ChangeGold(Gold);
    PromptManager::Instance().CreateAddGold2(Gold, StrikePoint());
    WeaponFeedback::Current().PlayAudio(AudioPlayType::SkillHitGold);
    LogFired();
}
