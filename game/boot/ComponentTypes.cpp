/*
 * Fills one registry with the component types that templates can name and gives the same registry
 * to every caller of Shared. Shared makes it on its first call by running RegisterAll on an empty
 * one, while RegisterAll can also fill a registry that the caller owns.
 */
#include "game/boot/ComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponentTypes.h"
#include "engine/audio/AudioComponentTypes.h"
#include "engine/ui/UiComponentTypes.h"
#include "game/battle/BattleComponentTypes.h"
#include "game/battle/SceneryComponentTypes.h"
#include "game/effects/EffectsComponentTypes.h"
#include "game/roles/RolesComponentTypes.h"
#include "game/screens/UiComponentTypes.h"
#include "game/weapons/HazardComponentTypes.h"
#include "game/weapons/WeaponsComponentTypes.h"

const engine::ComponentRegistry& ComponentTypes::Shared() {
    // The lambda runs once, even when several threads make the first call together. The registry
    // is const from then on, so a new type has to be added in RegisterAll to appear here.
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry filled;
        RegisterAll(filled);
        return filled;
    }();
    return registry;
}

void ComponentTypes::RegisterAll(engine::ComponentRegistry& registry) {
    engine::EngineComponentTypes::Register(registry);
    engine::AudioComponentTypes::Register(registry);
    RegisterSceneryComponentTypes(registry);
    engine::UiComponentTypes::Register(registry);
    RegisterUiComponentTypes(registry);
    RegisterEffectsComponentTypes(registry);
    RegisterBattleComponentTypes(registry);
    RegisterRolesComponentTypes(registry);
    RegisterWeaponsComponentTypes(registry);
    RegisterHazardComponentTypes(registry);
}
