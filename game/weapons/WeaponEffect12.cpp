/*
 * Calls down lightning a short while after a strike, provided _isEffect is set. Hits on characters
 * or their gear go through StrikeUnder to the StrikeCharacter routine, which waits and then lets
 * Strike hurt those around the point. Hits on the super boss, its protected parts included, start
 * StrikeSuperBoss instead, which damages the boss alone. Both routines check their targets again
 * after the wait, since these may be gone by then.
 */
#include "game/weapons/WeaponEffect12.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Haptics.h"
#include "game/roles/RoleBase.h"
#include "game/roles/SuperBossBase.h"
#include "game/weapons/EffectKill.h"
#include "game/weapons/WeaponFeedback.h"

void WeaponEffect12::HitEnemy(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    StrikeUnder(roleBase);
}

void WeaponEffect12::HitOther(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    StrikeUnder(roleBase);
}

void WeaponEffect12::HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    if (_isEffect) {
        StartRoutine(StrikeSuperBoss(&bossBase));
    }
}

void WeaponEffect12::HitSuperBossProtect(engine::Collider2D& /*other*/, SuperBossBase& bossBase) {
    if (_isEffect) {
        StartRoutine(StrikeSuperBoss(&bossBase));
    }
}

void WeaponEffect12::StrikeUnder(RoleBase* victim) {
    // The strike is aimed at the victim's floor object, so a victim without one draws no
    // lightning.
    if (_isEffect && victim != nullptr && victim->FloorObj) {
        StartRoutine(StrikeCharacter(victim, victim->FloorObj));
    }
}

// The lightning falls where the victim stands by then; a level won or left meanwhile is spared it.
engine::Routine WeaponEffect12::StrikeCharacter(engine::Ref<RoleBase> victim,
                                                engine::Ref<engine::GameObject> floor) {
    // Read before the wait as a fallback: if the victim or its floor is gone after 0.3 seconds,
    // the lightning still falls at this earlier place.
    engine::Vec3 point = floor->GetTransform().Position();
    co_await engine::WaitForSeconds{StrikeDelay};
    if (victim && floor) {
        point = floor->GetTransform().Position();
    }
    if (!WeaponFeedback::Current().IsLevelRunning()) {
        co_return;
    }
    Strike(point);
}

void WeaponEffect12::Strike(engine::Vec3 point) {
    CreatePicture(EffectTemplate, nullptr, point, PictureLifetime);
    std::vector<const RoleBase*> struck;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(point.XY(), Reach)) {
        RoleBase* role = collider->GetGameObject().GetComponentInParent<RoleBase>();
        // The query returns colliders, not characters, and one character may have several in the
        // circle. Without the search through struck, a head and a trunk both in reach would cost
        // their owner 400 instead of 200.
        if (role == nullptr || role == Thrower() ||
            std::find(struck.begin(), struck.end(), role) != struck.end()) {
            continue;
        }
        struck.push_back(role);
        HitNear(*role, point);
    }
    WeaponFeedback::Current().Vibrate(engine::HapticStrength::Heavy);
    LogFired();
}

void WeaponEffect12::HitNear(RoleBase& role, engine::Vec3 point) {
    const bool killed = role.Hit(StrikeDamage, {.IsPlayer = true, .isPlayHitAction = true, .isShake = true});
    const engine::Rigidbody2D* trunk = role.Body(0);
    // The number appears at body part 0, or at the character's own position when it has no such
    // part.
    WeaponFeedback::Current().CreateHpChange(trunk != nullptr ? trunk->GetTransform().Position()
                                                              : role.GetTransform().Position(),
                                             StrikeDamage, false, false);
    EffectKill::Credit(role, killed);
    if (killed) {
        role.HitByLightningEffect(point, KnockForce);
    }
}

engine::Routine WeaponEffect12::StrikeSuperBoss(engine::Ref<SuperBossBase> boss) {
    co_await engine::WaitForSeconds{StrikeDelay};
    // A boss that is gone ends the routine here, with no picture, vibration or log entry.
    if (!boss) {
        co_return;
    }
    const engine::GameObject* mark = boss->WeaponEffectPosTrans.Get();
    CreatePicture(EffectTemplate, nullptr,
                  (mark != nullptr ? mark->GetTransform() : boss->GetTransform()).Position(),
                  PictureLifetime);
    // Unlike StrikeCharacter, which stops altogether, a level no longer running skips just the
    // damage here; the picture, vibration and log entry still come.
    if (WeaponFeedback::Current().IsLevelRunning()) {
        // The number shown is what Hit returns, not the 40 asked for.
        const int taken = boss->Hit(SuperBossDamage, false, true);
        WeaponFeedback::Current().CreateHpChange(GetTransform().Position(), taken, false, false);
    }
    WeaponFeedback::Current().Vibrate(engine::HapticStrength::Heavy);
    LogFired();
}
