/*
 * Runs a fire that hurts its target at fixed intervals and then removes itself. Create builds the
 * object but leaves it idle; SetEffect must follow, as it stores the target and lets Begin start
 * the clock. Update then calls Tick when one is due, and Tick passes the damage to the character
 * or the super boss. If the target is gone, the remaining ticks pass without effect.
 */
#include "game/weapons/WeaponEffect2Poison.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/RoleBase.h"
#include "game/roles/SuperBossBase.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/EffectKill.h"
#include "game/weapons/WeaponFeedback.h"

namespace {

WeaponFeedback& Feedback() {
    return WeaponFeedback::Current();
}

} // namespace

WeaponEffect2Poison* WeaponEffect2Poison::Create(const std::string& templateName, engine::GameObject& parent,
                                                 engine::Vec3 position) {
    ResArchiveManager* archive = ResArchiveManager::Instance();
    engine::GameObject* obj =
        archive != nullptr ? archive->InstantiateTemplate(templateName, &parent) : nullptr;
    if (obj == nullptr) {
        return nullptr;
    }
    obj->GetTransform().SetPosition(position);
    auto* burning = obj->GetComponent<WeaponEffect2Poison>();
    if (burning == nullptr) {
        engine::Log::Error("the burning effect {} has no WeaponEffect2Poison", templateName);
        // The half-made object is destroyed, and the null returned below tells callers there is no
        // fire.
        engine::Destroy(obj);
    }
    return burning;
}

void WeaponEffect2Poison::SetEffect(RoleBase& role) {
    _role = &role;
    Begin();
}

void WeaponEffect2Poison::SetEffect(SuperBossBase& boss) {
    _boss = &boss;
    Begin();
}

void WeaponEffect2Poison::Begin() {
    _nextTickTime = engine::Clock().Time() + TickSeconds;
    _ticksDone = 0;
    _isRunning = true;
    Feedback().PlayAudio(AudioPlayType::SkillHitBurn);
}

void WeaponEffect2Poison::Update() {
    if (!_isRunning || engine::Clock().Time() < _nextTickTime) {
        return;
    }
    Tick();
    // Counted from the due time, not from now, so late frames don't add up. A fire lit at 10.0 is
    // due at 11, 12, 13, 14 and 15, and a tick run at 11.3 leaves the next at 12.
    _nextTickTime += TickSeconds;
    if (++_ticksDone >= TickCount) {
        _isRunning = false;
        GetGameObject().SetActive(false);
        engine::Destroy(&GetGameObject());
    }
}

// A tick outside a running level still counts, and hurts nobody.
void WeaponEffect2Poison::Tick() {
    if (!Feedback().IsLevelRunning()) {
        return;
    }
    if (RoleBase* role = _role.Get()) {
        BurnRole(*role);
    } else if (SuperBossBase* boss = _boss.Get()) {
        BurnSuperBoss(*boss);
    }
}

void WeaponEffect2Poison::BurnRole(RoleBase& role) {
    // Without this, a dead character would be hit again on later ticks.
    if (role.IsDead) {
        return;
    }
    // The hit counts as the player's unless the player is the one burning.
    bool killed = role.Hit(RoleDamage, {.IsPlayer = !role.IsPlayer});
    if (engine::Rigidbody2D* trunk = role.Body(0)) {
        Feedback().CreateHpChange(trunk->GetTransform().Position(), RoleDamage, false, false);
    }
    if (killed) {
        KillByFire(role);
    }
}

void WeaponEffect2Poison::KillByFire(RoleBase& role) {
    if (role.IsPlayer) {
        role.SetStatus(true);
        Feedback().FailLevel(nullptr, "fire");
        // Returning here keeps the player's own death from being credited as a kill.
        return;
    }
    EffectKill::Credit(role, true);
}

void WeaponEffect2Poison::BurnSuperBoss(SuperBossBase& boss) {
    boss.Hit(SuperBossDamage, false, true);
    Feedback().CreateHpChange(GetTransform().Position(), SuperBossDamage, false, false);
}
