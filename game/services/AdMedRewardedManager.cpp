/*
 * Shows a rewarded video and reports its outcome through the caller's callback. The stored
 * callback doubles as the pending flag: ShowRewardVideo sets it and DeliverAfterClose empties it.
 * In between, the provider's events set _isReward, which the delivery reads.
 */
#include "game/services/AdMedRewardedManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/AdMedInterstitialManager.h"
#include "game/services/TallyManager.h"

AdMedRewardedManager::AdMedRewardedManager()
    : AdMedUnit(engine::AdFormat::RewardedVideo, PlacementId,
                {"AdMedRewardedInit", "AdMedRewardedShow", "IPU_RewardVideo"}) {}

void AdMedRewardedManager::Awake() {
    RegisterInstance();
}

void AdMedRewardedManager::OnDestroy() {
    UnregisterInstance();
}

// The callback must not be empty: refusals call it directly, and an empty one would not count as
// pending.
void AdMedRewardedManager::ShowRewardVideo(std::function<void(bool)> callback, const std::string& type) {
    if (IsPending()) {
        engine::Log::Warning("rewarded video {} refused: another one is pending", type);
        callback(false);
        return;
    }
    if (!IsReady()) {
        callback(false);
        return;
    }
    _isReward = false;
    // Stored before Show, so an event raised during that call already finds it.
    _rewardVideoCallback = std::move(callback);
    if (!Provider().Show(Format())) {
        std::exchange(_rewardVideoCallback, {})(false);
        return;
    }
    TallyManager::LogEvent("Show_RewardVideo", type);
}

void AdMedRewardedManager::SubscribeShowEvents(engine::AdProvider& provider) {
    Keep(provider.VideoStarted.Subscribe([this] { LogFirstShowOfDay(); }));
    Keep(provider.Rewarded.Subscribe([this](const std::string& rewardType, double amount) {
        engine::Log::Debug("激励视频奖励 {} {}", rewardType, amount);
        _isReward = true;
    }));
    Keep(provider.RewardFailed.Subscribe([this] { _isReward = false; }));
    Keep(provider.Closed.Subscribe([this](engine::AdFormat format) {
        if (format == Format()) {
            StartRoutine(DeliverAfterClose());
        }
    }));
}

engine::Routine AdMedRewardedManager::DeliverAfterClose() {
    // A Rewarded event that arrives just after Closed, within this frame, still counts.
    co_await engine::NextFrame{};
    if (AdMedInterstitialManager* interstitial = AdMedInterstitialManager::Instance()) {
        interstitial->SetEndTime(static_cast<float>(engine::Clock().Time()));
    }
    // The member is emptied before the call, so the callback may request another video without
    // being refused as pending.
    if (auto callback = std::exchange(_rewardVideoCallback, {})) {
        callback(_isReward);
    }
    LoadNext();
}
