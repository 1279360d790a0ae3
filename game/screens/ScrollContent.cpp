#include "game/screens/ScrollContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

engine::RectTransform* ScrollContent::Window() const {
    return GetGameObject().GetComponent<engine::RectTransform>();
}

float ScrollContent::MaxOffset() const {
    engine::RectTransform* window = Window();
    if (window == nullptr || !Content) {
        return 0;
    }
    return std::max(0.0f, Content->Size().y - window->Size().y);
}

void ScrollContent::ScrollTo(float offset) {
    if (Content) {
        Content->SetAnchoredPosition({Content->AnchoredPosition().x, std::clamp(offset, 0.0f, MaxOffset())});
    }
}

// The front-most element under the press is the window or lies inside it: a popup or a guide's mask over
// the list keeps its presses.
bool ScrollContent::IsPressOnWindow() const {
    const auto hits = engine::EventSystem::RaycastAll(engine::Input::GetPointerScreenPosition());
    if (hits.empty()) {
        return false;
    }
    const engine::GameObject& hit = hits.front()->GetGameObject();
    return &hit == &GetGameObject() || hit.IsDescendantOf(GetGameObject());
}

void ScrollContent::Update() {
    if (Window() == nullptr || !Content) {
        return;
    }
    const engine::Vec2 pointer = engine::Input::GetPointerDesignPosition();
    if (engine::Input::GetPointerDown() && IsPressOnWindow()) {
        _isTracking = true;
        _isDragging = false;
        _pressY = pointer.y;
        _pressOffset = Content->AnchoredPosition().y;
    }
    if (!_isTracking) {
        return;
    }
    const float moved = pointer.y - _pressY;
    if (!_isDragging && std::fabs(moved) > DragThreshold) {
        _isDragging = true;
        engine::EventSystem::Reset();
    }
    if (_isDragging) {
        ScrollTo(_pressOffset + moved);
    }
    if (!engine::Input::GetPointerHeld()) {
        _isTracking = false;
        _isDragging = false;
    }
}

// Only the window's height bounds the drawing: the panel slides sideways, and a clip one frame behind the
// slide would cut the cells' edges.
void ScrollContent::LateUpdate() {
    engine::RectTransform* window = Window();
    if (window == nullptr || !Content) {
        return;
    }
    const engine::Rect local = window->LocalRect();
    const float y = GetGameObject().GetTransform().Position().y;
    // Far past any screen, yet small enough for whole pixels.
    constexpr float wide = 100000;
    const engine::Rect clip{{-wide, y + local.min.y}, {wide, y + local.max.y}};
    for (engine::Graphic* graphic : Content->GetGameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetClipRect(clip);
    }
}

void ScrollContent::OnDisable() {
    _isTracking = false;
    _isDragging = false;
}
