/*
 * Creates the edge boards from one template, fits them to the screen and turns back bodies that
 * enter them. Awake sets the layer rule, Start shifts the boards that follow a moving edge, and
 * each trigger contact passes the body's velocity through Bounced.
 */
#include "game/weapons/BounceBoard.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/WeaponEffect13.h"

engine::GameObject* BounceBoard::CreateAll(engine::GameObject* parent) {
    ResArchiveManager* archive = ResArchiveManager::Instance();
    // Gives null when there is no resource registry or it has no such template.
    return archive != nullptr ? archive->InstantiateTemplate(TemplateName, parent) : nullptr;
}

engine::Vec2 BounceBoard::Bounced(BounceBoardEnum edge, engine::Vec2 v) {
    const bool isSide = edge == BounceBoardEnum::Left || edge == BounceBoardEnum::Right;
    // Away from a left or bottom board is the positive direction, from a right or top board the negative.
    const float away = edge == BounceBoardEnum::Left || edge == BounceBoardEnum::Bottom ? 1.0f : -1.0f;
    // Refers into the local copy of v, so the flip below changes the returned vector and leaves
    // the part along the board as it was.
    float& across = isSide ? v.x : v.y;
    // At a right board away is -1: a speed of 5 gives -5 and is flipped to -5, while a speed of -5
    // gives 5 and is kept. Zero is kept too.
    if (across * away < 0) {
        across = -across;
    }
    return v;
}

// Once for the four boards: a change of the rule refilters every fixture in the world.
void BounceBoard::Awake() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const int board = engine::Layers::Define(Layer);
    const int laser = engine::Layers::Define(WeaponEffect13::Layer);
    // The first board to wake turns the collision off; the others find it off and skip the costly
    // change.
    if (world.LayersCollide(board, laser)) {
        world.SetLayerCollision(board, laser, false);
    }
}

void BounceBoard::Start() {
    engine::Transform& transform = GetTransform();
    engine::Vec3 position = transform.LocalPosition();
    // Left and bottom boards keep their template position.
    if (TypeEnum == BounceBoardEnum::Right) {
        position.x += AdjustScreenControl::OffsetWidthHalf();
    } else if (TypeEnum == BounceBoardEnum::Top) {
        position.y += AdjustScreenControl::OffsetHeightHalf();
    }
    transform.SetLocalPosition(position);
}

void BounceBoard::OnTriggerEnter(engine::Collider2D& other) {
    // A collider without a rigid body has no velocity to turn and is ignored.
    if (engine::Rigidbody2D* body = other.AttachedRigidbody()) {
        body->SetVelocity(Bounced(TypeEnum, body->Velocity()));
    }
}
