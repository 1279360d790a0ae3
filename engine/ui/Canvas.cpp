#include "engine/ui/Canvas.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Hooks the interface into the running engine's frame, once per engine: the token dies with the engine's
// handlers, so a later engine gets its own.
void InstallFrameHooks() {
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
    engine->AddStageHandler(FrameStage::EndOfFrame, [token] { Canvas::UpdateAll(); });
    ScriptedInput::SetElementLocator(EventSystem::LocateElement);
}

} // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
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
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, ScreenSize());
    }
}

Vec2 Canvas::ScreenSize() {
    return ScreenFit::Current().FittedSize();
}

std::vector<Canvas*> Canvas::Active() {
    std::vector<Canvas*> active;
    for (Canvas* canvas : Registry()) {
        // A canvas inside another interface is laid out as one of its nodes.
        const GameObject* parent = canvas->GetGameObject().Parent();
        if (canvas->IsActiveAndEnabled() &&
            (parent == nullptr || parent->GetComponent<RectTransform>() == nullptr)) {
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
    LayoutNode(GetGameObject(), order);
}

void Canvas::LayoutNode(GameObject& node, int& order) {
    if (RectTransform* rect = node.GetComponent<RectTransform>()) {
        rect->Apply();
    }
    if (ListLayout* list = node.GetComponent<ListLayout>(); list != nullptr && list->Enabled()) {
        list->Arrange();
    }
    for (const auto& component : node.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            graphic->SetOrderInLayer(order++);
        }
    }
    for (GameObject* child : node.Children()) {
        if (child->ActiveInHierarchy()) {
            LayoutNode(*child, order);
        }
    }
}

} // namespace engine
