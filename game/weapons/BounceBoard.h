#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "game/weapons/BounceBoardEnum.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

// A board along one screen edge that throws back whatever flies into it: the velocity across the board is
// turned to point away from it. A body already moving away is left alone, so nothing is shuttled back and
// forth between two boards.
class BounceBoard : public engine::Component {
public:
    static constexpr const char* Layer = "BounceBoard";
    static constexpr const char* TemplateName = "BounceBoards";

    BounceBoardEnum TypeEnum = BounceBoardEnum::Left;

    // Lines the screen's four edges with boards (design units: parent is null or a design-space object).
    static engine::GameObject* CreateAll(engine::GameObject* parent);

    // The velocity a body moving at v has after meeting a board on that edge.
    static engine::Vec2 Bounced(BounceBoardEnum edge, engine::Vec2 v);

    // The laser throw's layer passes through every board.
    void Awake() override;
    // A right board moves out with the right edge, a top board with the top edge.
    void Start() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
};
