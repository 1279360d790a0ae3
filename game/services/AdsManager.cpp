/*
 * Switches the two reserved areas on and off together with what the provider draws in them, and
 * passes video requests on to the interstitial and rewarded wrappers. Areas, provider and wrappers
 * may each be absent, so they are looked up and checked at every call. CreateStrips has to run, or
 * the scene has to set the areas, before Init can show the banner.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdMedInterstitialManager.h"
#include "game/services/AdMedRewardedManager.h"
#include "game/services/AdsGameState.h"
#include "game/services/BannerAdsAdjust.h"
#include "game/services/DebugSwitch.h"

namespace {

// The provider of the running scene; none in scenes that run without advertisements.
engine::AdProvider* Provider() {
    return engine::Engine::Get().GetScene().Services().Find<engine::AdProvider>();
}

// Shows or hides a reserved area and what the provider draws in it.
void SetAreaActive(engine::GameObject* area, bool active,
                   void (engine::AdProvider::*show)(engine::GameObject&),
                   void (engine::AdProvider::*hide)()) {
    // An absent area ends the call before the provider is asked, so nothing is shown or hidden
    // there either.
    if (area == nullptr) {
        return;
    }
    // The area is switched before the provider is called, and also when the scene has no provider.
    area->SetActive(active);
    if (engine::AdProvider* provider = Provider()) {
        if (active) {
            (provider->*show)(*area);
        } else {
            (provider->*hide)();
        }
    }
}

engine::GameObject* CreateBottomStrip(engine::Scene& scene, engine::GameObject* parent, const char* name) {
    engine::GameObject* strip = scene.CreateObject(name, parent);
    // Hidden before any component is added, so what the strip gets here and in CreateStrips is
    // attached to an inactive object.
    strip->SetActive(false);
    strip->AddComponent<engine::RectTransform>()->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 0},
                                                        {0, AdsManager::BannerHeight});
    return strip;
}

} // namespace

void AdsManager::CreateStrips(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("AdStrips");
    root->AddComponent<engine::Canvas>()->SetSortOrder(StripsSortOrder);
    engine::GameObject* banner = CreateBottomStrip(scene, root, "BannerBg");
    banner->AddComponent<BannerAdsAdjust>();
    BannerBgObj = banner;
    CrossPromoObj = CreateBottomStrip(scene, root, "CrossPromo");
}

void AdsManager::Init() {
    // Leaves before the game state is read, so a scene without a banner strip does not need it
    // here.
    if (!BannerBgObj) {
        return;
    }
    // Removed advertisements hide the strip but leave _isShowBanner alone, so IsShowBanner can be
    // true while nothing is visible.
    SetBannerActive(_isShowBanner && !AdsGameState::Current().IsRemovedAds());
}

void AdsManager::ShowBanner() {
    engine::Log::Debug("显示横幅");
    // A refused request is not remembered: _isShowBanner keeps its earlier value.
    if (AdsGameState::Current().IsRemovedAds()) {
        return;
    }
    _isShowBanner = true;
    SetBannerActive(true);
}

void AdsManager::HideBanner() {
    engine::Log::Debug("隐藏横幅");
    // Hiding has no check for removed advertisements; the request is recorded and carried out in
    // either case.
    _isShowBanner = false;
    SetBannerActive(false);
}

void AdsManager::SetBannerActive(bool active) {
    SetAreaActive(BannerBgObj.Get(), active, &engine::AdProvider::ShowBanner,
                  &engine::AdProvider::HideBanner);
}

void AdsManager::ShowCrossPromo() {
    SetAreaActive(CrossPromoObj.Get(), true, &engine::AdProvider::ShowCrossPromo,
                  &engine::AdProvider::HideCrossPromo);
}

void AdsManager::HideCrossPromo() {
    SetAreaActive(CrossPromoObj.Get(), false, &engine::AdProvider::ShowCrossPromo,
                  &engine::AdProvider::HideCrossPromo);
}

bool AdsManager::IsLoadRewardedVideoComplete() const {
    // False covers both a missing wrapper and a video that is not loaded yet.
    AdMedRewardedManager* rewarded = AdMedRewardedManager::Instance();
    return rewarded != nullptr && rewarded->IsReady();
}

void AdsManager::ShowInterstitial() {
    if (AdMedInterstitialManager* interstitial = AdMedInterstitialManager::Instance()) {
        interstitial->ShowInterstitialVideo();
    }
}

void AdsManager::ShowRewardedInterstitial(std::function<void(bool)> callback, const std::string& type) {
    // In debug mode the reward is granted without a video, and callback runs before this method
    // returns, as it does below when there is no wrapper. Callers must be ready for the answer
    // inside the call.
    if (DebugSwitch::IsDebug) {
        callback(true);
        return;
    }
    AdMedRewardedManager* rewarded = AdMedRewardedManager::Instance();
    if (rewarded == nullptr) {
        engine::Log::Debug("rewarded video {} not shown: no advertisement wrapper", type);
        callback(false);
        return;
    }
    rewarded->ShowRewardVideo(std::move(callback), type);
}
