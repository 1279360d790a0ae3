#pragma once

#include <string>

#include "game/data/EnemyType.h"

// One row of the enemy kinds table (Config/Enemy/kinds): what an enemy of the kind is made of and how the
// waves bring it in. A kind that reuses behaviour the game has is a row and a template.
struct EnemyKind {
    // Where the waves put a new enemy of the kind: on a free column; at the walkers' entry point; at the
    // entry point's x at any height of the enemy area; at the entry point's x on a free rider row; in front
    // of a guarded ally (on a free column when there is none).
    enum class EntryRule { Column, WalkIn, WalkInAnyHeight, Rows, Guard };
    // Whether it may carry an apple. Loose and Held carry it alike: still on the head while the carrier
    // lives, falling with its body.
    enum class AppleRule { None, Loose, Held };
    // The equipment it may be given, each piece with a chance of the enemy's index in 100.
    enum class EquipmentRule { None, Helmet, HelmetShield };

    // The kind's value in the enemy tables (an EnemyType's value for the shipped kinds).
    ::EnemyType Type = ::EnemyType::Archer;
    std::string Name;
    std::string Template;
    // The component types on the template's root that are its body (a RoleBase) and its behaviour (a
    // RoleControlBase); the packer holds the template to them.
    std::string Role;
    std::string Controller;
    // The projectile its attacks launch, a definition of the projectile table.
    std::string Projectile;
    // The aiming limits of its upper body, in degrees.
    float MinAngle = 0;
    float MaxAngle = 0;
    // It comes four at a time, onto an empty field.
    bool IsGroup = false;
    EntryRule Entry = EntryRule::Column;
    AppleRule Apple = AppleRule::None;
    EquipmentRule Equipment = EquipmentRule::None;
    // A shield guard may take its post in front of it.
    bool IsGuarded = false;
    // A child of the template's root that the kind does not use, deactivated when the enemy is made; empty
    // for none.
    std::string HiddenChild;
};
