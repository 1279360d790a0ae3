#include "game/battle/Battlefield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/app/AdjustScreenControl.h"
#include "game/app/ResArchiveManager.h"
#include "game/battle/GameControl.h"

namespace {

void Shift(engine::GameObject* object, float dx, float dy) {
    if (object != nullptr) {
        engine::Transform& transform = object->GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + engine::Vec3{dx, dy, 0});
    }
}

} // namespace

GameControl* Battlefield::Create(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject(RootName);
    root->GetTransform().SetLocalScale({Scale, Scale, 1});
    auto* gameControl = root->AddComponent<GameControl>();
    gameControl->PlayerParentTrans = scene.CreateObject("PlayerParent", root);
    gameControl->EnemyParentTrans = scene.CreateObject("EnemyParent", root);
    return gameControl;
}

engine::GameObject* Battlefield::BuildGround(engine::GameObject& enemyParent) {
    engine::GameObject* root = enemyParent.Parent() != nullptr ? enemyParent.Parent() : &enemyParent;
    if (engine::GameObject* built = root->FindChild(GroundTemplate)) {
        return built;
    }
    if (ResArchiveManager::Instance == nullptr ||
        ResArchiveManager::Instance->GetTemplate(GroundTemplate) == nullptr) {
        return nullptr;
    }
    engine::GameObject* ground = ResArchiveManager::Instance->InstantiateTemplate(GroundTemplate, root);
    // The ground follows the bottom edge; the player's platform keeps its distance from the bottom-left
    // corner, as the player's spot does.
    float offsetWidth = AdjustScreenControl::OffsetWidthHalf;
    float offsetHeight = AdjustScreenControl::OffsetHeightHalf;
    Shift(ground->FindChild("Ground"), 0, -offsetHeight);
    Shift(ground->FindChild("PlayerFloor"), -offsetWidth, -offsetHeight);
    return ground;
}
