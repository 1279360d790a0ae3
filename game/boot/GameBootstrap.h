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
    // Settings-store key naming the advertisement provider: "demo" (the default) or "none".
    static constexpr const char* AdProviderKey = "AdProvider";

    static void BuildScene(engine::Engine& engine, const engine::AppOptions& options);
    // The interfaces the lower folders declare get the game's own implementations: what the roles, weapons
    // and waves tell the rest of the game, the battle's views, what the advertisements read of the game,
    // and the launcher of the characters' throws.
    // An interface a test installed first keeps its watcher.
    static void InstallInterfaces(engine::Scene& scene);
};
