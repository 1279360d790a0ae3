#pragma once

#include <string_view>

#include "engine/core/Vector.h"

// Where a projectile struck a body part, read from the part collider's name: "Head…", "Body…" or a limb.
// The zone picks the damage ratio of the owner's HurtRatio, the hit kind the gold reward is paid by, and how
// hard a killing blow pushes the part.
struct HitZone {
    enum class Kind { Limb = 1, Body = 2, Head = 3, AlreadyDead = 4 };

    float ratio = 1;
    Kind kind = Kind::Limb;
    float knockFactor = 1;

    static HitZone Of(std::string_view colliderName, engine::Vec3 hurtRatio);
    // damage times ratio, truncated toward zero; a ratio that is not a number deals nothing, and the result
    // stays within an int.
    static int ScaledDamage(int damage, float ratio);
};
