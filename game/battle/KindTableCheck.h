#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetJson.h"

namespace engine {
class ComponentRegistry;
}

// Holds the tables that make kinds out of templates (the projectile table, the enemy kinds table) to the
// packed templates and the component types, when the packages are built. Every error names the table, the
// row's line and the value at fault.
class KindTableCheck {
public:
    // The tables' texts, as the game reads them.
    struct Tables {
        std::string projectiles;
        std::string kinds;
    };

    // The tables the game reads (engine::TextResources); a table that cannot be read is an error.
    static std::vector<std::string> CheckShipped(const engine::AssetJson& templatePackage,
                                                 const engine::ComponentRegistry& registry);
    static std::vector<std::string> Check(const engine::AssetJson& templatePackage,
                                          const engine::ComponentRegistry& registry, const Tables& tables);
};
