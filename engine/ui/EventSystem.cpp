/*
 * Turns the primary pointer into button presses and clicks, and answers what lies under a screen
 * point. The hit test gathers the graphics that accept the point, sorts them front to back and
 * maps the front-most to a button on or above it in the hierarchy. The held button lives in one
 * function-local reference, so a press spans frames until a release, a Reset or a disabled button
 * ends it. Sorting relies on the order numbers written by the canvas layout: the public queries
 * lay out first, while pointer handling needs a layout done before it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Ref<Button>& Pressed() {
    static Ref<Button> pressed;
    return pressed;
}

// "Greater" means in front, so sorting with it puts the front-most graphic first. The creation
// index only breaks ties.
bool InFront(const Graphic* a, const Graphic* b) {
    return std::tuple(a->SortingLayerIndex(), a->OrderInLayer(), a->CreationIndex()) >
           std::tuple(b->SortingLayerIndex(), b->OrderInLayer(), b->CreationIndex());
}

bool PathEndsWith(const std::string& full, std::string_view tail) {
    if (full.size() < tail.size() || full.compare(full.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    // The tail must start at a path segment: "StartView/StartBtn" matches
    // "Canvas/StartView/StartBtn" but not "Canvas/OldStartView/StartBtn". Equal sizes are tested
    // first, as there is then no character before the tail.
    return full.size() == tail.size() || full[full.size() - tail.size() - 1] == '/';
}

// The last match in drawing order is the front-most.
void FindInterfaceNode(GameObject& node, std::string_view path, RectTransform*& found) {
    if (auto* rect = node.GetComponent<RectTransform>(); rect != nullptr && PathEndsWith(node.Path(), path)) {
        found = rect;
    }
    for (GameObject* child : node.Children()) {
        if (child->ActiveInHierarchy()) {
            FindInterfaceNode(*child, path, found);
        }
    }
}

} // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) {
    Canvas::UpdateAll();
    return HitsAt(screenPoint);
}

std::vector<Graphic*> EventSystem::HitsAt(Vec2 screenPoint) {
    const Vec2 world = ScreenFit::Current().ScreenToDesignPoint(screenPoint);
    std::vector<Graphic*> hits;
    for (Graphic* graphic : Graphic::All()) {
        if (graphic->IsRaycastHit(world)) {
            hits.push_back(graphic);
        }
    }
    std::sort(hits.begin(), hits.end(), InFront);
    return hits;
}

bool EventSystem::IsPointerOverElement(Vec2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

Button* EventSystem::ButtonOf(Graphic* graphic) {
    return graphic != nullptr ? graphic->GetGameObject().GetComponentInParent<Button>() : nullptr;
}

Button* EventSystem::ButtonUnder(Vec2 screenPoint) {
    std::vector<Graphic*> hits = HitsAt(screenPoint);
    // Only the front-most hit counts, so a panel with no button on or above it shields a button
    // behind it.
    return hits.empty() ? nullptr : ButtonOf(hits.front());
}

void EventSystem::ProcessPointer() {
    const bool down = Input::GetPointerDown();
    Ref<Button>& pressed = Pressed();
    if (!down && !pressed) {
        return;
    }
    // One hit test serves the press and the release of a tap that comes in a single frame.
    Button* under = ButtonUnder(Input::GetPointerScreenPosition());
    if (down) {
        Reset();
        if (under != nullptr && under->IsActiveAndEnabled() && under->Interactable()) {
            pressed = under;
            under->SetPressed(true);
        }
    }
    if (!pressed) {
        return;
    }
    // A button disabled while held loses the press for good; enabling it again before the release
    // brings no click.
    if (!pressed->IsActiveAndEnabled() || !pressed->Interactable()) {
        Reset();
        return;
    }
    const bool onIt = under == pressed.Get();
    if (Input::GetPointerHeld()) {
        pressed->SetPressed(onIt);
        return;
    }
    Button* button = pressed.Get();
    // Let go before clicking, so that the listeners already see no held button. The pointer is
    // taken first because Reset clears the reference.
    Reset();
    if (Input::GetPointerUp() && onIt) {
        button->Click();
    }
}

Button* EventSystem::PressedButton() {
    return Pressed().Get();
}

void EventSystem::Reset() {
    if (Button* button = Pressed().Get()) {
        button->SetPressed(false);
    }
    Pressed().Reset();
}

std::optional<Vec2> EventSystem::LocateElement(std::string_view path) {
    if (Engine::TryGet() == nullptr || path.empty()) {
        return std::nullopt;
    }
    Canvas::UpdateAll();
    RectTransform* found = nullptr;
    for (Canvas* canvas : Canvas::Active()) {
        FindInterfaceNode(canvas->GetGameObject(), path, found);
    }
    if (found != nullptr) {
        return found->WorldCenter();
    }
    return ScriptedInput::LocateSceneObject(path);
}

} // namespace engine
