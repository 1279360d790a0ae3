#pragma once

namespace engine {
class ComponentRegistry;
}

// The component types of game/weapons that templates name (the thrown spears), and the layer of the tap-throw
// areas.
void RegisterWeaponsComponentTypes(engine::ComponentRegistry& registry);
