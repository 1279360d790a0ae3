#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

class GameControl;

// The battlefield's layout. Its positions are battlefield units, twice the design units: the root is drawn
// at half size, so that the player's spot on the left and the walkers' entry point just beyond the right
// edge both fit a portrait screen.
class Battlefield {
public:
    static constexpr float Scale = 0.5f;
    static constexpr const char* RootName = "Battlefield";
    static constexpr const char* GroundTemplate = "Battleground";

    // The root with the level flow, and the parents of the player and of the enemies (both at its origin).
    static GameControl* Create(engine::Scene& scene);
    // Once the packages are in: the ground along the bottom edge and the player's platform, under the root
    // above enemyParent, fitted to the screen like the player's spot and the walkers' entry point. Returns
    // the ground object (the one already built when called again), null without its template.
    static engine::GameObject* BuildGround(engine::GameObject& enemyParent);
};
