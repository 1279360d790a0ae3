/*
 * Answers advertisement requests on the spot with placeholder views and reports their progress
 * through events. Load marks a format ready; Show spends that mark, stops game time and hands End
 * to the view as its callback. End restores the time scale and then raises the closing events. The
 * two strips in the game's own areas take no part in this and share Place and Remove.
 */
#include "engine/platform/DemoAdProvider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DemoAdvertisementView.h"

namespace engine {

namespace {

// The enum value is used directly as the index into _ready, so it must stay below that array's
// size of 2.
std::size_t IndexOf(AdFormat format) {
    return static_cast<std::size_t>(format);
}

} // namespace

void DemoAdProvider::Initialize(std::string_view /*appId*/, bool hasConsent) {
    Log::Debug("demo advertisements started, consent {}", hasConsent ? "given" : "refused");
}

void DemoAdProvider::Load(AdFormat format, std::string_view /*placementId*/) {
    _ready[IndexOf(format)] = true;
    Loaded.Raise(format);
}

bool DemoAdProvider::IsReady(AdFormat format) const {
    return _ready[IndexOf(format)];
}

bool DemoAdProvider::Show(AdFormat format) {
    if (!IsReady(format) || _showing) {
        Log::Warning("demo advertisement not shown: {}", _showing ? "another one shows" : "none loaded");
        return false;
    }
    _ready[IndexOf(format)] = false;
    // Must be read before the scale is set to 0, since End puts this value back: a game at 1.5
    // resumes at 1.5.
    _heldTimeScale = Clock().TimeScale();
    Clock().SetTimeScale(0);
    _showing = DemoAdvertisementView::Create(
        Engine::Get().GetScene(), format, [this, format](bool watchedToEnd) { End(format, watchedToEnd); });
    Shown.Raise(format);
    if (format == AdFormat::RewardedVideo) {
        VideoStarted.Raise();
    }
    return true;
}

void DemoAdProvider::ShowBanner(GameObject& strip) {
    Place(_banner, strip, "DemoBanner", "PLACEHOLDER BANNER");
}

void DemoAdProvider::HideBanner() {
    Remove(_banner);
}

void DemoAdProvider::ShowCrossPromo(GameObject& area) {
    Place(_crossPromo, area, "DemoCrossPromo", "PLACEHOLDER CROSS-PROMOTION");
}

void DemoAdProvider::HideCrossPromo() {
    Remove(_crossPromo);
}

void DemoAdProvider::Place(Ref<DemoPlacementView>& placed, GameObject& area, const char* name,
                           const char* title) {
    // A strip already under this area is kept as it is; one under another area is destroyed and
    // drawn anew.
    if (placed && placed->GetGameObject().Parent() == &area) {
        return;
    }
    Remove(placed);
    placed = DemoPlacementView::Create(area, name, title);
}

void DemoAdProvider::Remove(Ref<DemoPlacementView>& placed) {
    if (placed) {
        placed->GetGameObject().GetScene().Destroy(&placed->GetGameObject());
    }
    placed = nullptr;
}

void DemoAdProvider::End(AdFormat format, bool watchedToEnd) {
    // The reference and the time scale are reset before the events, so a handler that shows the
    // next advertisement is not refused and does not save 0 as the game's scale.
    _showing = nullptr;
    Clock().SetTimeScale(_heldTimeScale);
    if (format == AdFormat::RewardedVideo && watchedToEnd) {
        VideoCompleted.Raise();
        Rewarded.Raise("demo", 1);
    }
    Closed.Raise(format);
}

} // namespace engine
