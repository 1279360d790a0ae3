#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

namespace engine {
class Scene;
}

// The one door of every screen to advertisements: the banner strip, the cross-promotion, interstitials
// between levels and rewarded videos whose outcome goes back to the caller. Screens never reach the
// wrappers behind it. The provider draws the banner and the cross-promotion in areas the game reserves.
class AdsManager : public engine::SceneService<AdsManager> {
public:
    // The strip across the bottom of the screen, as tall as a phone's banner (BannerAdsAdjust may make
    // it taller), and the cross-promotion's area, which takes the strip's place while the banner hides.
    static constexpr float BannerHeight = 168;
    // Over every view, under the provider's full-screen advertisement.
    static constexpr int StripsSortOrder = 5000;

    // Set by the scene; either may be absent.
    engine::Ref<engine::GameObject> BannerBgObj;
    engine::Ref<engine::GameObject> CrossPromoObj;

    // Builds both areas on an interface root of their own, hidden until shown, and keeps them.
    void CreateStrips(engine::Scene& scene);
    // Once the game's progress is read: the strip starts as last asked (shown at first), unless
    // advertisements are removed.
    void Init();

    void ShowBanner();
    void HideBanner();
    void ShowCrossBanner() { ShowBanner(); }
    void HideCrossBanner() { HideBanner(); }
    void ShowCrossPromo();
    void HideCrossPromo();

    bool IsShowBanner() const { return _isShowBanner; }
    // Whether a rewarded video is loaded and ready to show.
    bool IsLoadRewardedVideoComplete() const;

    void ShowInterstitial();
    // Calls callback exactly once: true when the reward was earned. type names the placement.
    void ShowRewardedInterstitial(std::function<void(bool)> callback, const std::string& type);

private:
    void SetBannerActive(bool active);

    bool _isShowBanner = true;
};
