#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "game/services/AdMedInterstitialManager.h"
#include "game/services/AdMedRewardedManager.h"
#include "game/services/AdsGameState.h"
#include "game/services/DebugSwitch.h"

void AdsManager::ShowBanner() {
    engine::Log::Debug("显示横幅");
    if (AdsGameState::Current().IsRemovedAds()) {
        return;
    }
    _isShowBanner = true;
    SetBannerActive(true);
}

void AdsManager::HideBanner() {
    engine::Log::Debug("隐藏横幅");
    _isShowBanner = false;
    SetBannerActive(false);
}

void AdsManager::SetBannerActive(bool active) {
    if (BannerBgObj) {
        BannerBgObj->SetActive(active);
    }
}

bool AdsManager::IsLoadRewardedVideoComplete() const {
    AdMedRewardedManager* rewarded = AdMedRewardedManager::Instance();
    return rewarded != nullptr && rewarded->IsReady();
}

void AdsManager::ShowInterstitial() {
    if (AdMedInterstitialManager* interstitial = AdMedInterstitialManager::Instance()) {
        interstitial->ShowInterstitialVideo();
    }
}

void AdsManager::ShowRewardedInterstitial(std::function<void(bool)> callback, const std::string& type) {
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
