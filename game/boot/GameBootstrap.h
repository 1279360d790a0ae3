#pragma once

namespace engine {
class Engine;
class Scene;
struct AppOptions;
} // namespace engine

// Lays out the game's one scene: the managers' objects, the battlefield with its parents, the camera, and
// last the start-up object, whose creation runs the start-up order.
class GameBootstrap {
public:
    static void BuildScene(engine::Engine& engine, const engine::AppOptions& options);
    // What the roles, weapons and waves tell the rest of the game goes to the game's own managers and views;
    // an interface a test installed first keeps its watcher.
    static void InstallFeedback(engine::Scene& scene);
};
