/*
 * Walks the children with a running offset, pins the active ones to the list's starting edge at
 * that offset, and can size the list from where the walk ends.
 */
#include "engine/ui/ListLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ListLayout::Arrange() {
    RectTransform* own = GetGameObject().GetCachedComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const bool vertical = _direction == ListDirection::Vertical;
    const float a = Mathf::Clamp01(_crossAlignment);
    // Across the list, the padding on the side the children lean to pushes them in.
    const float cross = vertical ? _padding.left * (1 - a) - _padding.right * a
                                 : _padding.bottom * (1 - a) - _padding.top * a;
    float along = vertical ? _padding.top : _padding.left;
    bool first = true;
    for (GameObject* child : GetGameObject().Children()) {
        RectTransform* rect = child->GetCachedComponent<RectTransform>();
        if (rect == nullptr || !child->ActiveSelf()) {
            continue;
        }
        if (!first) {
            along += _spacing;
        }
        first = false;
        const Vec2 size = rect->Size();
        if (vertical) {
            // Anchors and pivot share one point, so no child stretches with the list and the size
            // passed is the size kept.
            rect->Place({a, 1}, {a, 1}, {a, 1}, {cross, -along}, size);
            along += size.y;
        } else {
            rect->Place({0, a}, {0, a}, {0, a}, {along, cross}, size);
            along += size.x;
        }
    }
    if (_fitContent) {
        // Top 10, two children of 30, spacing 5 and bottom 10 make 85.
        along += vertical ? _padding.bottom : _padding.right;
        const Vec2 size = own->Size();
        own->SetSize(vertical ? Vec2{size.x, along} : Vec2{along, size.y});
    }
}

} // namespace engine
