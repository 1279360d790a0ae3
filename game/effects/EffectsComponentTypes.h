#pragma once

namespace engine {
class ComponentRegistry;
}

// The components of the effect and prompt templates.
void RegisterEffectsComponentTypes(engine::ComponentRegistry& registry);
