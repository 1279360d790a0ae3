#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

class SuperBossBase;

// The fire wave of the charged throw of weapon 14: it sweeps out along its x axis from nothing and burns
// every enemy and super boss it reaches while it grows, each once.
class WeaponEffect14Special : public WeaponBase {
public:
    static constexpr int WaveDamage = 50;
    static constexpr int SuperBossDamage = 30;
    static constexpr double GrowSeconds = 0.4;
    static constexpr engine::Vec3 StartScale{0, 1, 1};
    static constexpr engine::Vec3 FullScale{12, 1.5f, 1};

    // From the template: the burning it leaves on whatever it hit (as weapon 2's).
    std::string HitEffectTemplateObj;

    // Whether it still burns what it reaches (it stops once grown).
    bool IsSpreading() const { return _isSpreading; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& boss);
    void HitCharacter(engine::Collider2D& other, RoleBase& owner);
    void StopSpreading();
    // Sets target burning, the fire riding on the part it is on.
    template <typename Target> void Burn(engine::GameObject& part, Target& target);

    std::vector<engine::Ref<RoleBase>> _hitRoles;
    std::vector<engine::Ref<SuperBossBase>> _hitSuperBosses;
    bool _isSpreading = true;
};
