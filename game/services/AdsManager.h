#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

// The one door of every screen to advertisements: the banner strip, interstitials between levels and
// rewarded videos whose outcome goes back to the caller. Screens never reach the wrappers behind it.
class AdsManager : public engine::SceneService<AdsManager> {
public:
    // The strip at the bottom of the screen; set by the scene, may be absent.
    engine::Ref<engine::GameObject> BannerBgObj;

    void Init() {}

    void ShowBanner();
    void HideBanner();
    void ShowCrossBanner() { ShowBanner(); }
    void HideCrossBanner() { HideBanner(); }
    void ShowCrossPromo() {}
    void HideCrossPromo() {}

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
