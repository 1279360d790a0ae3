/*
 * Builds a placeholder advertisement out of interface objects and counts its time down frame by
 * frame. Create stores the callback and then builds the children; Update lowers the remaining
 * time, reveals the close button after its delay and ends the view at zero. The countdown and the
 * button both leave through Finish, which empties _onEnd, and Update takes the empty callback as
 * the sign that the view has ended.
 */
#include "engine/platform/DemoAdvertisementView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr Vec2 Centre{0.5f, 0.5f};
constexpr Vec2 LabelSize{1000, 120};
constexpr Vec2 CloseButtonSize{320, 120};
constexpr Color CoverColor{0.08f, 0.08f, 0.12f, 0.96f};
constexpr Color CloseButtonColor{0.85f, 0.85f, 0.85f, 1};
constexpr Color CloseTextColor{0.1f, 0.1f, 0.1f, 1};

} // namespace

DemoAdvertisementView* DemoAdvertisementView::Create(Scene& scene, AdFormat format,
                                                     std::function<void(bool)> onEnd) {
    GameObject* root = scene.CreateObject("DemoAdvertisement");
    root->AddComponent<Canvas>()->SetSortOrder(SortOrder);
    auto* view = root->AddComponent<DemoAdvertisementView>();
    view->_onEnd = std::move(onEnd);
    view->Build(format);
    return view;
}

void DemoAdvertisementView::Build(AdFormat format) {
    GameObject* cover = GetGameObject().GetScene().CreateObject("Cover", &GetGameObject());
    cover->AddComponent<RectTransform>();
    cover->AddComponent<InputCover>()->SetColor(CoverColor);
    AddLabel("Title", "PLACEHOLDER ADVERTISEMENT", 300, 72);
    AddLabel("Note", "demo provider: not a real advertisement", 180, 40);
    if (format == AdFormat::RewardedVideo) {
        AddLabel("Reward", "watch to the end for the reward", 60, 40);
    }
    _countdown = AddLabel("Countdown", "", -120, 56)->GetComponent<Label>();
    RefreshCountdown();
    BuildCloseButton();
}

GameObject* DemoAdvertisementView::AddLabel(const std::string& name, const std::string& text, float y,
                                            float fontSize) {
    GameObject* object = GetGameObject().GetScene().CreateObject(name, &GetGameObject());
    object->AddComponent<RectTransform>()->Place(Centre, Centre, Centre, {0, y}, LabelSize);
    auto* label = object->AddComponent<Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetRaycastTarget(false);
    return object;
}

void DemoAdvertisementView::BuildCloseButton() {
    GameObject* button = GetGameObject().GetScene().CreateObject("CloseBtn", &GetGameObject());
    button->AddComponent<RectTransform>()->Place(Centre, Centre, Centre, {0, -400}, CloseButtonSize);
    button->AddComponent<Image>()->SetColor(CloseButtonColor);
    button->AddComponent<Button>()->AddListener([this] { CloseEarly(); });
    GameObject* text = GetGameObject().GetScene().CreateObject("Text", button);
    text->AddComponent<RectTransform>()->Stretch();
    auto* label = text->AddComponent<Label>();
    label->SetText("Close");
    label->SetColor(CloseTextColor);
    // The text takes no raycasts, which leaves a press on the word to the button under it.
    label->SetRaycastTarget(false);
    // Hidden until Update turns it on; CloseEarly does nothing before that, whoever calls it.
    button->SetActive(false);
    _closeButton = button;
}

bool DemoAdvertisementView::IsCloseButtonShown() const {
    return _closeButton && _closeButton->ActiveSelf();
}

void DemoAdvertisementView::Update() {
    // Finish has already run. Should another Update still arrive, going on could reach Finish
    // again and call an empty std::function, which throws.
    if (!_onEnd) {
        return;
    }
    _remaining -= Clock().UnscaledDeltaTime();
    // The margin absorbs rounding in the summed frame times: 300 frames of 1/60 s may leave a tiny
    // remainder of the 5 s, which would otherwise cost one more frame.
    if (_remaining <= 1e-9) {
        Finish(true);
        return;
    }
    // Duration minus the remainder is the time already shown, so with 5 and 2 the button appears
    // once 3 s or less are left.
    if (_closeButton && Duration - _remaining >= CloseButtonDelay - 1e-9) {
        _closeButton->SetActive(true);
    }
    RefreshCountdown();
}

void DemoAdvertisementView::CloseEarly() {
    if (IsCloseButtonShown()) {
        Finish(false);
    }
}

void DemoAdvertisementView::RefreshCountdown() {
    if (_countdown) {
        // Rounding up shows 5 at the start and 1 through the last second. The margin keeps a
        // remainder of 3.0000000001 at 3 instead of 4.
        _countdown->SetText(fmt::format("closes in {} s", static_cast<int>(std::ceil(_remaining - 1e-9))));
    }
}

void DemoAdvertisementView::Finish(bool watchedToEnd) {
    // Moving the callback into a local marks the view as ended and keeps the function alive for
    // the call below, after the object that held it has been handed to Destroy.
    auto onEnd = std::exchange(_onEnd, {});
    GetGameObject().GetScene().Destroy(&GetGameObject());
    onEnd(watchedToEnd);
}

} // namespace engine
