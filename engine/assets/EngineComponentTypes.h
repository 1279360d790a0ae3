#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's own components (rendering, sound, physics) with their template fields.
class EngineComponentTypes {
public:
    static void Register(ComponentRegistry& registry);

private:
    static void RegisterRendering(ComponentRegistry& registry);
    static void RegisterSound(ComponentRegistry& registry);
    static void RegisterPhysics(ComponentRegistry& registry);
};

} // namespace engine
