#pragma once

namespace engine {

class ComponentRegistry;

// Registers the interface components (rectangles, canvas, graphics, buttons, lists) with their template
// fields.
class UiComponentTypes {
public:
    static void Register(ComponentRegistry& registry);
};

} // namespace engine
