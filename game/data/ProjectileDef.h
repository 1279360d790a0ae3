#pragma once

#include <string>

// One row of the projectile table (Config/projectile): how the projectile factory makes and launches one
// kind of projectile. Everything else about it (its body, gravity scale, collider, spin) is its template's.
struct ProjectileDef {
    // How it leaves: the spear's own flight (WeaponSpear.Init with the enemies' spear damage), or a push of
    // the launch force along its x axis, against it or towards the world's left, with the template's gravity
    // scale; None leaves it where it was made.
    enum class LaunchRule { Spear, Forward, Backward, Left, None };

    // The template, also the definition's name.
    std::string Template;
    // The name the new object gets.
    std::string Name;
    // Made at a hand, it takes the size of the weapon in that hand; otherwise the template's own size.
    bool TakesHandScale = true;
    LaunchRule Launch = LaunchRule::Spear;
};
