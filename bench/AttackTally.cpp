/*
 * Gathers battle statistics from two sides: launches are counted as they pass through to the
 * wrapped launcher, while hits and swings are found by comparing the field after each frame with
 * the frame before. The averages divide sums of enemies per frame by the number of Frame calls, so
 * Frame has to run once per engine frame.
 */
#include "bench/AttackTally.h"

#include "game/battle/EnemyManager.h"
#include "game/roles/GunnerControl.h"
#include "game/roles/RoleBase.h"
#include "game/roles/SwordmanAttack.h"
#include "game/roles/SwordmanRole.h"

// Both references are kept, so the launcher and the manager must outlive the tally.
AttackTally::AttackTally(ProjectileLauncher& launcher, EnemyManager& waves)
    : _launcher(launcher), _waves(waves) {}

void AttackTally::Frame(int playerHpLost) {
    ++_frames;
    _playerHpLost += playerHpLost;
    // Built afresh each frame, so enemies that died or left drop out when the maps are replaced at
    // the end. Old pointers are compared as keys but not followed.
    std::map<const RoleBase*, int> hp;
    std::map<const SwordmanAttack*, bool> armed;
    for (const engine::Ref<RoleBase>& role : _waves.RoleList()) {
        if (!role || role->IsDead) {
            continue;
        }
        ++_aliveFrames[role->EnemyType];
        CountHit(*role, hp);
        const auto* gunner = role->GetGameObject().GetComponent<GunnerControl>();
        _aimingFrames += gunner != nullptr && gunner->IsAimLineShown() ? 1 : 0;
        const auto* swordman = dynamic_cast<const SwordmanRole*>(role.Get());
        if (const SwordmanAttack* blade = swordman != nullptr ? swordman->Blade() : nullptr) {
            CountSwing(*blade, armed);
        }
    }
    _hp = std::move(hp);
    _armed = std::move(armed);
}

// Dead enemies are skipped before this call, so a killing hit is not counted, and several hits
// within one frame count as one. An enemy seen for the first time has nothing to compare with.
void AttackTally::CountHit(const RoleBase& role, std::map<const RoleBase*, int>& hp) {
    hp[&role] = role.Hp();
    auto before = _hp.find(&role);
    if (before != _hp.end() && role.Hp() < before->second) {
        ++_hitsTaken[role.EnemyType];
    }
}

// A swing arms the blade until it cuts or the swing ends: one swing, however many frames.
void AttackTally::CountSwing(const SwordmanAttack& blade, std::map<const SwordmanAttack*, bool>& armed) {
    armed[&blade] = blade.IsCanAttck;
    auto before = _armed.find(&blade);
    // Counts the change from unarmed to armed: no, yes, yes, no, yes over five frames gives 2
    // swings.
    if (blade.IsCanAttck && (before == _armed.end() || !before->second)) {
        ++_swings;
    }
}

// _hp and _armed stay, so a blade that is armed across the restart does not count as a new swing.
void AttackTally::Restart() {
    _frames = 0;
    _aliveFrames.clear();
    _aimingFrames = 0;
    _shots.clear();
    _hitsTaken.clear();
    _swings = 0;
    _playerHpLost = 0;
}

double AttackTally::MeanAlive(EnemyType type) const {
    auto found = _aliveFrames.find(type);
    // Two archers alive through 60 frames add up to 120, which gives 2.0.
    return found == _aliveFrames.end() || _frames == 0
               ? 0.0
               : static_cast<double>(found->second) / static_cast<double>(_frames);
}

double AttackTally::MeanGunnersAiming() const {
    return _frames == 0 ? 0.0 : static_cast<double>(_aimingFrames) / static_cast<double>(_frames);
}

int AttackTally::Shots(EnemyType type) const {
    auto found = _shots.find(type);
    return found == _shots.end() ? 0 : found->second;
}

engine::GameObject* AttackTally::CreateSpear(const engine::GameObject& templateTrans, float force,
                                             bool isPlayer, RoleBase* role, int weaponId) {
    CountShot(isPlayer, role);
    return _launcher.CreateSpear(templateTrans, force, isPlayer, role, weaponId);
}

engine::GameObject* AttackTally::CreateProjectile(std::string_view projectile,
                                                  const engine::GameObject& templateTrans, float force,
                                                  bool isPlayer, RoleBase* role) {
    CountShot(isPlayer, role);
    return _launcher.CreateProjectile(projectile, templateTrans, force, isPlayer, role);
}

int AttackTally::HitsTaken(EnemyType type) const {
    auto found = _hitsTaken.find(type);
    return found == _hitsTaken.end() ? 0 : found->second;
}

void AttackTally::CountShot(bool isPlayer, const RoleBase* role) {
    // A launch without a role has no kind to be counted under; it is still handed on.
    if (!isPlayer && role != nullptr && !role->IsPlayer) {
        ++_shots[role->EnemyType];
    }
}
