#pragma once

namespace engine {
class ComponentRegistry;
}

// The scenery's component types that templates name: the edge-following pieces, the drifting clouds and
// the renderer sorting.
void RegisterSceneryComponentTypes(engine::ComponentRegistry& registry);
