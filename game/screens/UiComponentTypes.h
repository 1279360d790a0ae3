#pragma once

namespace engine {
class ComponentRegistry;
}

// The view components that templates name: the start screen, the notices, and the self-hiding helper
// they use.
void RegisterUiComponentTypes(engine::ComponentRegistry& registry);
