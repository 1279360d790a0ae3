/*
 * Pairs name strings with EnemyType values for the engine's enum lookup, which DefeatCause uses to
 * print a killer's kind. The specialization must be visible before engine::EnumName is used with
 * EnemyType, so code that does so includes this header.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "game/data/EnemyType.h"

// The names templates give an EnemyType field by (RoleBase::EnemyType).
template <> struct engine::EnumNames<EnemyType> {
    // Each string repeats its enumerator's spelling. The same string serves templates and the
    // defeat reports, so renaming one changes both.
    static constexpr std::pair<std::string_view, EnemyType> Values[] = {
        {"Archer", EnemyType::Archer},
        {"Caster", EnemyType::Caster},
        {"Fireball", EnemyType::Fireball},
        {"Swordman", EnemyType::Swordman},
        {"FireballFlicker", EnemyType::FireballFlicker},
        {"SwordmanGold", EnemyType::SwordmanGold},
        {"SwordmanShield", EnemyType::SwordmanShield},
        {"Iceball", EnemyType::Iceball},
        {"Grenader", EnemyType::Grenader},
        {"Headless", EnemyType::Headless},
        {"Gunner", EnemyType::Gunner},
        {"SwordmanShieldHigher", EnemyType::SwordmanShieldHigher},
        {"Wolfman", EnemyType::Wolfman},
        {"HeadMage", EnemyType::HeadMage},
        {"BubbleMage", EnemyType::BubbleMage},
        {"TombMage", EnemyType::TombMage},
        {"Vampire", EnemyType::Vampire},
        {"Marksman", EnemyType::Marksman},
        {"BowRider", EnemyType::BowRider},
        {"Zombie", EnemyType::Zombie},
        {"Paraboy", EnemyType::Paraboy},
        {"Axeman", EnemyType::Axeman},
        {"Fisherman", EnemyType::Fisherman},
    };
};
