#pragma once

namespace engine {

class ComponentRegistry;

// Registers the sound components with their template fields.
class AudioComponentTypes {
public:
    static void Register(ComponentRegistry& registry);
};

} // namespace engine
