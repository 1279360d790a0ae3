#pragma once

namespace engine {
class Engine;
struct AppOptions;
} // namespace engine

// Lays out the game's one scene: the managers' objects, the battlefield with its parents, the camera, and
// last the start-up object, whose creation runs the start-up order.
class GameBootstrap {
public:
    static void BuildScene(engine::Engine& engine, const engine::AppOptions& options);
};
