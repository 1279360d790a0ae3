#pragma once

#include <array>
#include <string>

#include "engine/core/Vector.h"
#include "game/weapons/WeaponEffectBase.h"

namespace engine {
class Random;
}

// Weapon 10's spear rain, on its share of throws: wherever it strikes, two more spears of the same weapon
// fly straight at that point, one up from the bottom edge of the screen and one down from the top.
class WeaponEffect10 : public WeaponEffectBase {
public:
    static constexpr double FlashLifetime = 1.8;
    static constexpr float RainForce = 100000;
    // No rain spear starts nearer than this to the struck point, sideways.
    static constexpr float ClearDistance = 150;
    // Left limit of the first spear's start; both starts keep this far from the right edge.
    static constexpr int FirstLeftX = -500;
    static constexpr int RightMargin = 101;
    // The second starts this far in from the left edge and this far below the top.
    static constexpr int SecondLeftMargin = 100;
    static constexpr float TopMargin = 100;
    // A rain spear flies straight; one that struck nothing is gone by then, far off screen.
    static constexpr double RainFlightSeconds = 3;

    // From the template: the flash where the weapon struck.
    std::string HitEffectTemplate;

    // Where the two rain spears start, in the battlefield container's space, for a strike at hit there on
    // a screen width x height.
    static std::array<engine::Vec2, 2> RainStarts(engine::Vec2 hit, int width, float height,
                                                  engine::Random& random);

    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;

private:
    void Rain();
    // This weapon is a rain spear: no effect of its own, a straight flight, and an end to it.
    void BecomeRainSpear();
};
