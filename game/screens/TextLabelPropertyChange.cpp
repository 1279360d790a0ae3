/*
 * Copies RaycastTarget to the label once at Start; an object without one is skipped.
 */
#include "game/screens/TextLabelPropertyChange.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

void TextLabelPropertyChange::Start() {
    if (auto* label = GetGameObject().GetComponent<engine::Label>()) {
        label->SetRaycastTarget(RaycastTarget);
    }
}
