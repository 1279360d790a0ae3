/*
 * Keeps the list of live graphics that the hit test walks, and works out a graphic's final colour
 * and whether it takes input. Both answers climb from its own object to the root, so canvas groups
 * on ancestors count too.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<Graphic*>& LiveGraphics() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

} // namespace

Graphic::Graphic() {
    SetSpace(RenderSpace::Overlay);
    SetSortingLayer("UI");
    LiveGraphics().push_back(this);
}

Graphic::~Graphic() {
    std::erase(LiveGraphics(), this);
}

const std::vector<Graphic*>& Graphic::All() {
    return LiveGraphics();
}

void Graphic::Awake() {
    // Without a rectangle IsRaycastHit would refuse every point, so one is added when missing.
    if (GetGameObject().GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::Rect() const {
    return GetGameObject().GetCachedComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color color = MultiplyColor(_color, _stateTint);
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        if (const auto* group = o->GetCachedComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
            // Nested groups multiply: two at 0.5 leave an opaque graphic at 0.25.
            color.a *= group->Alpha();
        }
    }
    return color;
}

bool Graphic::IsRaycastHit(Vec2 world) const {
    if (!_raycastTarget || !IsActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = Rect();
    if (rect == nullptr || !rect->ContainsWorldPoint(world)) {
        return false;
    }
    // One enabled group that lets input through is enough, whatever the groups above or below it
    // say. Alpha plays no part, so a fully faded graphic still takes input.
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        if (const auto* group = o->GetCachedComponent<CanvasGroup>();
            group != nullptr && group->Enabled() && !group->BlocksRaycasts()) {
            return false;
        }
    }
    return true;
}

} // namespace engine
