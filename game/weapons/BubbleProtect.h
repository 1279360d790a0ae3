#pragma once

#include "game/weapons/RoleProtect.h"

// The protective bubble a bubble mage's bubble leaves around a character.
class BubbleProtect : public RoleProtect {
public:
    static constexpr const char* TemplateName = "BubbleProtect";
    static constexpr engine::Vec3 LocalPosition{0, 28, 0};
    static constexpr double RemoveSeconds = 0.5;

    // Gives the character a fresh bubble: one it already wears is broken and replaced.
    static BubbleProtect* GiveTo(RoleBase& role);

protected:
    // The component goes at once, its object a moment later, when "Break" has played.
    void RemoveBroken() override;
};
