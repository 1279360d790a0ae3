/*
 * Builds the loading screen in code and fills its bar while the resource packages load. Create
 * lays out backdrop, title, bar and hint under an inactive root and hands the bar's rectangle to
 * the view. Init must come next: it stores the bar's full width and switches the root on. From
 * then on Update scales that width by the registry's progress until Hide.
 */
#include "game/screens/LoadingView.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ResArchiveManager.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 BarSize{720, 40};
constexpr float BarY = -360;
constexpr float BarBorder = 8;

RectTransform* AddNode(engine::Scene& scene, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
    auto* rect = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* AddImage(RectTransform* rect, Color color, float cornerRadius) {
    auto* image = rect->GetGameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(cornerRadius);
    return image;
}

engine::Label* AddLabel(RectTransform* rect, const char* text, float size, Color color) {
    auto* label = rect->GetGameObject().AddComponent<engine::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    // Texts take no presses, so a press on one goes on to the backdrop behind it.
    label->SetRaycastTarget(false);
    return label;
}

} // namespace

LoadingView* LoadingView::Create(engine::Scene& scene, GameObject* canvas) {
    GameObject* root = scene.CreateObject("LoadingView", canvas);
    root->SetActive(false);
    auto* screen = root->AddComponent<RectTransform>();
    screen->Stretch();
    // The backdrop takes every press, so nothing under the loading screen reacts.
    AddImage(screen, Color::FromRgba(0x1d, 0x3b, 0x5a), 0);

    auto* title = AddNode(scene, "Title", root, {0, 260}, {1000, 200});
    AddLabel(title, "<b>SPEARFIGHT</b>", 150, Color::FromRgba(0xff, 0xf4, 0xd6))
        ->SetOutline({Color::FromRgba(0x0e, 0x1f, 0x31), 8});
    auto* subtitle = AddNode(scene, "Subtitle", root, {0, 110}, {1000, 90});
    AddLabel(subtitle, "长矛对决", 72, Color::FromRgba(0xff, 0xc8, 0x57));

    // The track is larger than the bar by the border on every side: 720 x 40 becomes 736 x 56, and
    // its corner radius is 20 + 8 = 28.
    auto* track = AddNode(scene, "BarTrack", root, {0, BarY}, BarSize + Vec2{BarBorder, BarBorder} * 2);
    AddImage(track, Color::FromRgba(0x0e, 0x1f, 0x31), BarSize.y * 0.5f + BarBorder);
    auto* bar = AddNode(scene, "Bar", &track->GetGameObject(), {}, BarSize);
    // Anchored and pivoted at the middle of the track's left edge, 8 units in, so a change of
    // width moves only the right end.
    bar->Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {BarBorder, 0}, BarSize);
    AddImage(bar, Color::FromRgba(0xff, 0xb1, 0x3b), BarSize.y * 0.5f);

    auto* hint = AddNode(scene, "Hint", root, {0, BarY - 90}, {1000, 80});
    AddLabel(hint, "加载中…", 48, Color::FromRgba(0xc9, 0xd8, 0xe8));

    auto* view = root->AddComponent<LoadingView>();
    view->CoverTrans = bar;
    return view;
}

void LoadingView::Init() {
    if (CoverTrans) {
        // Must read the bar while it still has its built size, before Update scales it.
        _size = CoverTrans->Size();
        _defaultWidth = _size.x;
    }
    GetGameObject().SetActive(true);
}

void LoadingView::Hide() {
    GetGameObject().SetActive(false);
}

void LoadingView::Update() {
    if (!CoverTrans) {
        return;
    }
    // Without a registry the bar stays empty.
    const float progress =
        ResArchiveManager::Instance() != nullptr ? ResArchiveManager::Instance()->Progress() : 0.0f;
    // Progress 0.25 of a full width of 720 gives 180; the height stays as Init read it.
    _size.x = progress * _defaultWidth;
    CoverTrans->SetSize(_size);
}
