/*
 * The ratio of the fitted screen decides: below 2 the strip keeps its size, and 2400 by 1080,
 * about 2.22, gets the height of 210.
 */
#include "game/services/BannerAdsAdjust.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdjustScreenControl.h"

namespace {

constexpr float WideScreenRatio = 2;

} // namespace

void BannerAdsAdjust::Start() {
    if (AdjustScreenControl::TrueWidth() / AdjustScreenControl::TrueHeight() < WideScreenRatio) {
        return;
    }
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    rect->SetSize({rect->Size().x, WideScreenHeight});
}
