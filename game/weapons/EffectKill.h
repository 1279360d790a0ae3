#pragma once

class RoleBase;

// A character that a weapon effect's own blow (burning, the lightning, the fire wave) has just emptied: paid
// as a body hit, counted as a defeat, turned into a ragdoll and reported dead to the waves. A body that was
// already dead is left alone.
class EffectKill {
public:
    // The kill gold is paid as for a body hit at the base rate, whatever the streak.
    static constexpr int GoldKind = 1;
    static constexpr int GoldRate = 1;

    // Returns whether the character was newly killed.
    static bool Credit(RoleBase& role, bool killed);
};
