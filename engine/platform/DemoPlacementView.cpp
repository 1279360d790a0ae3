/*
 * Draws a titled, outlined strip that stretches over the area it is given. Create puts the view on
 * a new child object and stores the title before it calls Build, which reads it for the first
 * label. The two label styles divide the strip's height into an upper and a lower band.
 */
#include "engine/platform/DemoPlacementView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr Color BackgroundColor{0.16f, 0.16f, 0.2f, 1};
constexpr Color OutlineColor{0.98f, 0.78f, 0.2f, 1};
constexpr float OutlineWidth = 4;
// The title over the upper part of the strip, the note under it; bands are fractions of its height.
constexpr DemoPlacementView::LabelStyle TitleStyle{0.42f, 1, 52, {0.98f, 0.78f, 0.2f, 1}, true};
// The two bands overlap a little: on a strip 100 high the note spans 0 to 46 and the title 42 to
// 100.
constexpr DemoPlacementView::LabelStyle NoteStyle{0, 0.46f, 30, {0.85f, 0.85f, 0.85f, 1}, false};

} // namespace

DemoPlacementView* DemoPlacementView::Create(GameObject& area, const std::string& name,
                                             const std::string& title) {
    GameObject* object = area.GetScene().CreateObject(name, &area);
    auto* view = object->AddComponent<DemoPlacementView>();
    view->_title = title;
    view->Build();
    return view;
}

void DemoPlacementView::Build() {
    GetGameObject().AddComponent<RectTransform>()->Stretch();
    auto* background = GetGameObject().AddComponent<Image>();
    background->SetColor(BackgroundColor);
    background->SetOutline(OutlineColor, OutlineWidth);
    background->SetRaycastTarget(false);
    AddLabel("Title", _title, TitleStyle);
    AddLabel("Note", "demo provider: not a real advertisement", NoteStyle);
}

void DemoPlacementView::AddLabel(const std::string& name, const std::string& text, const LabelStyle& style) {
    GameObject* object = GetGameObject().GetScene().CreateObject(name, &GetGameObject());
    // The anchors span the full width and the style's share of the height; with no offset or size
    // added, the label follows the strip when its size changes.
    object->AddComponent<RectTransform>()->Place({0, style.bottom}, {1, style.top}, {0.5f, 0.5f}, {}, {});
    auto* label = object->AddComponent<Label>();
    label->SetText(text);
    label->SetFontSize(style.fontSize);
    label->SetColor(style.color);
    label->SetBold(style.bold);
    label->SetRaycastTarget(false);
}

} // namespace engine
