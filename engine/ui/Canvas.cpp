#include "engine/ui/Canvas.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Hooks the interface into the running engine's frame, once per engine: the token dies with the engine's
// handlers, so a later engine gets its own. The frame lays out before input; a frame that is drawn lays
// out again just before drawing (the render system's hook, for every frame drawn), after the tweens and
// destroys. A run that draws nothing lays out once per frame.
void InstallFrameHooks() {
    RenderSystem::AddBeforeDrawHook(&Canvas::UpdateAll);
    static std::weak_ptr<int> installed;
    Engine* engine = Engine::TryGet();
    if (engine == nullptr || !installed.expired()) {
        return;
    }
    auto token = std::make_shared<int>(0);
    installed = token;
    engine->AddStageHandler(FrameStage::Input, [token] {
        Canvas::UpdateAll();
        EventSystem::ProcessPointer();
    });
    ScriptedInput::SetElementLocator(EventSystem::LocateElement);
}

} // namespace

Canvas::Canvas() {
    LiveCanvases().push_back(this);
}

Canvas::~Canvas() {
    std::erase(LiveCanvases(), this);
}

void Canvas::Awake() {
    if (GetGameObject().GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
    // Sized at once, so that nodes made before the first layout measure against the screen.
    FitToScreen();
    InstallFrameHooks();
}

void Canvas::FitToScreen() {
    if (RectTransform* rect = GetGameObject().GetCachedComponent<RectTransform>()) {
        rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, ScreenSize());
    }
}

Vec2 Canvas::ScreenSize() {
    return ScreenFit::Current().FittedSize();
}

std::vector<Canvas*> Canvas::Active() {
    std::vector<Canvas*> active;
    for (Canvas* canvas : LiveCanvases()) {
        // A canvas inside another interface is laid out as one of its nodes.
        const GameObject* parent = canvas->GetGameObject().Parent();
        if (canvas->IsActiveAndEnabled() &&
            (parent == nullptr || parent->GetCachedComponent<RectTransform>() == nullptr)) {
            active.push_back(canvas);
        }
    }
    std::stable_sort(active.begin(), active.end(),
                     [](const Canvas* a, const Canvas* b) { return a->_sortOrder < b->_sortOrder; });
    return active;
}

void Canvas::UpdateAll() {
    int order = 0;
    for (Canvas* canvas : Active()) {
        canvas->Layout(order);
    }
}

void Canvas::Layout(int& order) {
    FitToScreen();
    // A root canvas has no parent rectangle (see Active).
    LayoutNode(GetGameObject(), Rect{}, order);
}

void Canvas::LayoutNode(GameObject& node, const Rect& parentRect, int& order) {
    RectTransform* rect = node.GetCachedComponent<RectTransform>();
    if (rect != nullptr) {
        rect->ApplyWithin(parentRect);
    }
    if (ListLayout* list = node.GetCachedComponent<ListLayout>(); list != nullptr && list->Enabled()) {
        list->Arrange();
    }
    for (std::size_t i = 0; Graphic* graphic = node.GetCachedComponent<Graphic>(i); ++i) {
        graphic->SetOrderInLayer(order++);
    }
    // Taken after the list has arranged the node, which may resize it; its children change it no more.
    const Rect ownRect = rect != nullptr ? rect->LocalRectWithin(parentRect) : Rect{};
    for (GameObject* child : node.Children()) {
        if (child->ActiveInHierarchy()) {
            LayoutNode(*child, ownRect, order);
        }
    }
}

} // namespace engine
