#include "game/battle/Battlefield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/GameControl.h"
#include "game/roles/SwordmanAttack.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/ResArchiveManager.h"

namespace {

void Shift(engine::GameObject* object, float dx, float dy) {
    if (object != nullptr) {
        engine::Transform& transform = object->GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + engine::Vec3{dx, dy, 0});
    }
}

engine::GameObject* InstantiateIfThere(const char* name, engine::GameObject& parent) {
    ResArchiveManager* resources = ResArchiveManager::Instance();
    if (resources == nullptr || resources->GetTemplate(name) == nullptr) {
        return nullptr;
    }
    return resources->InstantiateTemplate(name, &parent);
}

// Fighters' parts never touch parts of the same side: a ragdoll does not push itself apart, and the bodies
// of one side lie across each other; enemies' blades touch the player's parts only. Set once for the battle:
// changing the rule later refilters every fixture in the world.
void KeepFightersOfASideApart() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    for (const char* side : {"Player", "Enemy"}) {
        const int layer = engine::Layers::Define(side);
        world.SetLayerCollision(layer, layer, false);
    }
    // An enemy's blade cuts only the player's side: a thrown spear passes it by.
    const int blade = engine::Layers::Define(SwordmanAttack::BladeLayer);
    const int player = engine::Layers::Define("Player");
    for (int layer = 0; layer < engine::Layers::Count; ++layer) {
        world.SetLayerCollision(blade, layer, layer == player);
    }
}

} // namespace

GameControl* Battlefield::Create(engine::Scene& scene) {
    KeepFightersOfASideApart();
    engine::GameObject* root = scene.CreateObject(RootName);
    root->GetTransform().SetLocalScale({Scale, Scale, 1});
    root->GetTransform().SetLocalPosition({0, RootY(0), 0});
    auto* gameControl = root->AddComponent<GameControl>();
    gameControl->PlayerParentTrans = scene.CreateObject("PlayerParent", root);
    gameControl->EnemyParentTrans = scene.CreateObject("EnemyParent", root);
    return gameControl;
}

// Positions near an edge shift by the offsets in battlefield units (the player's spot, the walkers' entry,
// the ground), which the half-size root halves on screen; the root makes up the other half, so the ground
// moves down with the bottom edge as far as the scenery's does.
float Battlefield::RootY(float offsetHeightHalf) {
    return SceneryGroundY - Scale * GroundY - (1 - Scale) * offsetHeightHalf;
}

engine::GameObject* Battlefield::Build(engine::GameObject& enemyParent) {
    engine::GameObject* root = enemyParent.Parent() != nullptr ? enemyParent.Parent() : &enemyParent;
    if (engine::GameObject* built = root->FindChild(GroundTemplate)) {
        return built;
    }
    float offsetWidth = AdjustScreenControl::OffsetWidthHalf();
    float offsetHeight = AdjustScreenControl::OffsetHeightHalf();
    if (root != &enemyParent) {
        engine::Transform& transform = root->GetTransform();
        transform.SetLocalPosition({transform.LocalPosition().x, RootY(offsetHeight), 0});
    }
    engine::GameObject* ground = InstantiateIfThere(GroundTemplate, *root);
    if (ground == nullptr) {
        return nullptr;
    }
    // The player's platform keeps its distance from the bottom-left corner, as the player's spot does.
    Shift(ground->FindChild("Ground"), 0, -offsetHeight);
    Shift(ground->FindChild("PlayerFloor"), -offsetWidth, -offsetHeight);
    InstantiateIfThere(ClickAreaTemplate, *root);
    return ground;
}
