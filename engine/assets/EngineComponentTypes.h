#pragma once

namespace engine {

class ComponentRegistry;

// Registers the rendering and physics components with their template fields; the sound and interface modules
// register their own (AudioComponentTypes, UiComponentTypes).
class EngineComponentTypes {
public:
    static void Register(ComponentRegistry& registry);

private:
    static void RegisterRendering(ComponentRegistry& registry);
    static void RegisterPhysics(ComponentRegistry& registry);
};

} // namespace engine
