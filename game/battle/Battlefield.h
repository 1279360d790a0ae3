#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

class GameControl;

// The battlefield's layout. Its positions are battlefield units, twice the design units: the root is drawn
// at half size, so that the player's spot on the left and the walkers' entry point just beyond the right
// edge both fit a portrait screen. The ground the walkers stand on (y -221 before fitting) lies on the top of
// the scenery's ground.
class Battlefield {
public:
    static constexpr float Scale = 0.5f;
    static constexpr const char* RootName = "Battlefield";
    static constexpr const char* GroundTemplate = "Battleground";
    static constexpr const char* ClickAreaTemplate = "PlayerClickAttack";
    // Battlefield y of the walkers' ground, and design y where the scenery draws the top of its ground.
    static constexpr float GroundY = -221;
    static constexpr float SceneryGroundY = -118;

    // The root with the level flow, and the parents of the player and of the enemies (both at its origin).
    static GameControl* Create(engine::Scene& scene);
    // Once the packages are in and the screen is fitted: moves the root so that the battlefield's ground
    // follows the scenery's (both keep to the bottom edge), and builds the ground, the player's platform and
    // the tap areas under it. Returns the ground object (the one built before when called again), null
    // without its template.
    static engine::GameObject* Build(engine::GameObject& enemyParent);
    // The root's design y for a screen whose edges moved by offsetHeightHalf.
    static float RootY(float offsetHeightHalf);
};
