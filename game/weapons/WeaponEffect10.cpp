/*
 * Answers a strike with two extra spears aimed at the struck point. The three hit overrides let
 * the base class handle the hit first and then call Rain, which does nothing unless _isEffect is
 * set. Rain gets two starting points from RainStarts, makes a spear copy at each and hands it to
 * BecomeRainSpear. That marks the copy as carrying no effect, so its own strikes do not start
 * another rain.
 */
#include "game/weapons/WeaponEffect10.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/services/AdjustScreenControl.h"
#include "game/weapons/WeaponSpear.h"

using engine::Vec2;

std::array<Vec2, 2> WeaponEffect10::RainStarts(Vec2 hit, int width, float height, engine::Random& random) {
    const int halfWidth = width / 2;
    // Pushed aside as far as it takes to clear the struck point, never back across it.
    float first = static_cast<float>(random.Range(FirstLeftX, halfWidth - RightMargin));
    if (std::fabs(first - hit.x) < ClearDistance) {
        // Adding the distance alone is not enough when the start lies left of the hit. With hit.x
        // = 0 and first = -100 it would give 50, still too near, so the larger value, 150, wins;
        // with first = 100 the result is 250.
        first = std::max(first + ClearDistance, hit.x + ClearDistance);
    }
    float second = static_cast<float>(random.Range(SecondLeftMargin - halfWidth, halfWidth - RightMargin));
    if (std::fabs(second - hit.x) < ClearDistance) {
        // Mirror image of the first start, pushed left: with hit.x = 0 and second = 100 the
        // candidates are -50 and -150, and -150 is taken.
        second = std::min(second - ClearDistance, hit.x - ClearDistance);
    }
    return {Vec2{first, -height / 2}, Vec2{second, height / 2 - TopMargin}};
}

void WeaponEffect10::HitEnemy(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    Rain();
}

void WeaponEffect10::HitOther(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    Rain();
}

void WeaponEffect10::HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    Rain();
}

// The struck point is taken in the container's space, where the rain spears are made: after a hit the
// weapon's own parent is the struck body part, scaled and turned with it.
void WeaponEffect10::Rain() {
    if (!_isEffect) {
        return;
    }
    CreatePicture(HitEffectTemplate, nullptr, GetTransform().Position(), FlashLifetime);
    const ContainerPose struck = PoseInContainer();
    const Vec2 hit = struck.position.XY();
    const auto starts = RainStarts(hit, static_cast<int>(AdjustScreenControl::TrueWidth()),
                                   AdjustScreenControl::TrueHeight(), engine::Random::Shared());
    for (const Vec2& start : starts) {
        const Vec2 toHit = hit - start;
        // The angle points from the start to the hit: a start 150 left of and 150 below it gives
        // atan2(150, 150), or 45 degrees.
        const ContainerPose pose{{start.x, start.y, 0},
                                 std::atan2(toHit.y, toHit.x) * engine::Mathf::Rad2Deg};
        engine::GameObject* copy = CreateSpearCopy(pose, RainForce, Thrower());
        if (auto* rain = copy != nullptr ? copy->GetComponent<WeaponEffect10>() : nullptr) {
            rain->BecomeRainSpear();
        }
    }
    LogFired();
}

void WeaponEffect10::BecomeRainSpear() {
    SetNotEffect();
    WeaponSpear* spear = Spear();
    if (spear == nullptr) {
        return;
    }
    spear->SetDefaultGS(0);
    // The timer spares a spear whose IsAttack is true by then. A copy without a WeaponSpear
    // returned above and gets no timer.
    Invoke("EndRainFlight", RainFlightSeconds, [this] {
        if (const WeaponSpear* self = Spear(); self != nullptr && !self->IsAttack()) {
            engine::Destroy(&GetGameObject());
        }
    });
}
