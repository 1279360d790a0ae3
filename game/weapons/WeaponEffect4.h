#pragma once

#include <memory>

#include "game/weapons/WeaponEffectBase.h"

// Weapon 4's effect, split on hit: the struck spear sends a new spear of the same weapon on at a random
// angle, which makes its own roll and may split again. A copy never strikes what the spears before it struck,
// and the copies of one throw are bounded.
class WeaponEffect4 : public WeaponEffectBase {
public:
    static constexpr float MaxSpeed = 2000;
    // The copy's heading, in degrees about the container's +x axis: from -MaxTurn to MaxTurn - 1.
    static constexpr int MaxTurn = 45;
    static constexpr int MaxCopiesPerThrow = 16;

    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;

    // The copies made so far by the spears of this spear's throw.
    int CopiesOfThrow() const { return *_copiesOfThrow; }

private:
    // struckRole: the character hit, null for the boss.
    void Split(RoleBase* struckRole);
    // The bound is logged once per throw, by the spear that reaches it.
    bool IsBoundReached() const;

    std::shared_ptr<int> _copiesOfThrow = std::make_shared<int>(0);
};
