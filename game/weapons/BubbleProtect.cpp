/*
 * Ends the bubbles a character already wears before creating a new one.
 */
#include "game/weapons/BubbleProtect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/roles/RoleBase.h"

BubbleProtect* BubbleProtect::GiveTo(RoleBase& role) {
    for (BubbleProtect* old : role.GetGameObject().GetComponentsInChildren<BubbleProtect>(true)) {
        old->DestroyThis();
    }
    // The cast gives null if what Create returns is not a BubbleProtect.
    return dynamic_cast<BubbleProtect*>(Create(TemplateName, role, LocalPosition));
}

void BubbleProtect::RemoveBroken() {
    // The object's removal is delayed, so it outlives this component by half a second.
    engine::Destroy(&GetGameObject(), RemoveSeconds);
    engine::Destroy(this);
}
