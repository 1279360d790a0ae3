/*
 * Recolours the object's label and moves the object for the current theme; without a label it does
 * neither.
 */
#include "game/screens/SkinTextColorPos.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

void SkinTextColorPos::ChangeSkin() {
    auto* label = GetGameObject().GetComponent<engine::Label>();
    if (label == nullptr) {
        return;
    }
    const bool first = IsFirstTheme();
    label->SetColor(first ? FontColor1 : FontColor2);
    const engine::Vec2 pos = first ? Pos1 : Pos2;
    engine::Transform& transform = GetGameObject().GetTransform();
    // The theme places hold no depth, so z is carried over.
    transform.SetLocalPosition({pos.x, pos.y, transform.LocalPosition().z});
}
