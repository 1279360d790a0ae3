#pragma once

namespace engine {
class ComponentRegistry;
}

// The component types templates can name: the engine's own, then each game folder's. The game and the
// asset packer both read templates through it, so a template the packer accepts is one the game can build.
//
// A game folder adds its types in one function of its own (for example RegisterUiComponentTypes in
// game/screens/UiComponentTypes.h), called from RegisterAll. Layer names and tags that templates use are
// declared there too (engine::Layers::Define, ComponentRegistry::AddTag), since templates are read before
// anything else runs.
class ComponentTypes {
public:
    // The registry of the process, filled on first use.
    static const engine::ComponentRegistry& Shared();
    static void RegisterAll(engine::ComponentRegistry& registry);
};
