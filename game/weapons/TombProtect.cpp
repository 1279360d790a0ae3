#include "game/weapons/TombProtect.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/roles/RoleBase.h"

// LocalPosition puts the tomb on the character's left; the enemies' rigs are mirrored (they face left by a
// negative x scale), so the offset is mirrored with them and the tomb stands between them and the player.
TombProtect* TombProtect::RaiseFor(RoleBase& role) {
    engine::Vec3 position = LocalPosition;
    if (role.GetTransform().LocalScale().x < 0) {
        position.x = -position.x;
    }
    return dynamic_cast<TombProtect*>(Create(TemplateName, role, position));
}

void TombProtect::Init(RoleBase* role) {
    RoleProtect::Init(role);
    if (TombObjArray.empty()) {
        return;
    }
    const int shown = engine::Random::Shared().Range(0, static_cast<int>(TombObjArray.size()));
    for (std::size_t index = 0; index < TombObjArray.size(); ++index) {
        if (engine::GameObject* picture = TombObjArray[index].Get()) {
            picture->SetActive(static_cast<int>(index) == shown);
        }
    }
}

void TombProtect::RemoveBroken() {
    GetGameObject().SetParent(nullptr, true);
    engine::Destroy(&GetGameObject(), RemoveSeconds);
}

void TombProtect::DisableColliders() {
    if (engine::Collider2D* collider = Collider2D.Get()) {
        collider->SetEnabled(false);
    }
}
