#pragma once

namespace engine {
class ComponentRegistry;
}

// The tags of the scene objects that battle code tells apart, mostly by the collider it met. Templates may
// give their nodes only these (and the engine's default tag): the packer refuses any other.
class Tags {
public:
    static constexpr const char* Weapon = "Weapon";
    static constexpr const char* WeaponEnemy = "WeaponEnemy";
    static constexpr const char* Fireball = "Fireball";
    static constexpr const char* WeaponHeadMage = "WeaponHeadMage";
    static constexpr const char* WeaponBubble = "WeaponBubble";
    static constexpr const char* Person = "Person";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Helmet = "Helmet";
    static constexpr const char* Shield = "Shield";
    static constexpr const char* Floor = "Floor";
    static constexpr const char* Apple = "Apple";
    static constexpr const char* ProtectiveCover = "ProtectiveCover";
    static constexpr const char* FlickerArea = "FlickerArea";
    static constexpr const char* BowRiderHorse = "BowRiderHorse";
    static constexpr const char* SuperBossProtect = "SuperBossProtect";
    static constexpr const char* SuperBossWeakness = "SuperBossWeakness";
    static constexpr const char* PlayerClickAttack = "PlayerClickAttack";
    // The reward box's double button.
    static constexpr const char* BoxRewardDouble = "BoxRewardDouble";

    static constexpr const char* All[] = {Weapon,
                                          WeaponEnemy,
                                          Fireball,
                                          WeaponHeadMage,
                                          WeaponBubble,
                                          Person,
                                          Enemy,
                                          Helmet,
                                          Shield,
                                          Floor,
                                          Apple,
                                          ProtectiveCover,
                                          FlickerArea,
                                          BowRiderHorse,
                                          SuperBossProtect,
                                          SuperBossWeakness,
                                          PlayerClickAttack,
                                          BoxRewardDouble};

    // Declares every tag to the registry templates are read with.
    static void Register(engine::ComponentRegistry& registry);
};
