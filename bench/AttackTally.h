#pragma once

#include <map>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/data/EnemyType.h"
#include "game/roles/ProjectileLauncher.h"

class EnemyManager;
class SwordmanAttack;

// What a benchmark's field of fighting enemies did: how many of each kind were alive, how often they shot
// and swung (and how many gunners were sweeping their laser), how often they were hit, and how many hit
// points the player lost to them. It stands in for the game's launcher, handing
// every launch on and counting the enemies' shots by kind; once a frame it looks at the field for the
// living and the blades armed for a swing.
class AttackTally : public ProjectileLauncher {
public:
    AttackTally(ProjectileLauncher& launcher, EnemyManager& waves);

    // After each frame.
    void Frame(int playerHpLost);
    // Forgets what was counted so far: the measured run starts.
    void Restart();

    // Per frame, on average.
    double MeanAlive(EnemyType type) const;
    // Gunners sweeping their laser at the player, per frame on average.
    double MeanGunnersAiming() const;
    int Shots(EnemyType type) const;
    // Hits the enemies of that kind took (from the bot, or from an ally's shot).
    int HitsTaken(EnemyType type) const;
    int Swings() const { return _swings; }
    long long PlayerHpLost() const { return _playerHpLost; }

    engine::GameObject* CreateSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                                    RoleBase* role, int weaponId) override;
    engine::GameObject* CreateProjectile(std::string_view projectile, const engine::GameObject& templateTrans,
                                         float force, bool isPlayer, RoleBase* role) override;
    float SpearGravityScale() const override { return _launcher.SpearGravityScale(); }
    float GravityScale(std::string_view projectile) const override {
        return _launcher.GravityScale(projectile);
    }

private:
    void CountShot(bool isPlayer, const RoleBase* role);
    void CountHit(const RoleBase& role, std::map<const RoleBase*, int>& hp);
    void CountSwing(const SwordmanAttack& blade, std::map<const SwordmanAttack*, bool>& armed);

    ProjectileLauncher& _launcher;
    EnemyManager& _waves;
    int _frames = 0;
    std::map<EnemyType, long long> _aliveFrames;
    long long _aimingFrames = 0;
    std::map<EnemyType, int> _shots;
    std::map<EnemyType, int> _hitsTaken;
    // The hit points of the living at the end of the last frame.
    std::map<const RoleBase*, int> _hp;
    // The blades that were armed at the end of the last frame.
    std::map<const SwordmanAttack*, bool> _armed;
    int _swings = 0;
    long long _playerHpLost = 0;
};
