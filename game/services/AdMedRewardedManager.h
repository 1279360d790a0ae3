#pragma once

#include <functional>
#include <string>

#include "engine/core/SceneService.h"
#include "game/services/AdMedUnit.h"

// Keeps one rewarded video loaded, shows it on request and hands its outcome to the caller exactly once,
// one frame after it closed: true when the provider reported the reward. One request at a time: a request
// while another is pending is answered false at once and the pending one keeps its callback.
class AdMedRewardedManager : public engine::SceneInstance<AdMedRewardedManager>, public AdMedUnit {
public:
    static constexpr const char* PlacementId = "00000000-0000-0000-0000-000000000003";

    AdMedRewardedManager();

    void Awake() override;
    void OnDestroy() override;

    void ShowRewardVideo(std::function<void(bool)> callback, const std::string& type);
    // Whether a shown video's outcome is still to be delivered.
    bool IsPending() const { return static_cast<bool>(_rewardVideoCallback); }

private:
    void SubscribeShowEvents(engine::AdProvider& provider) override;
    engine::Routine DeliverAfterClose();

    std::function<void(bool)> _rewardVideoCallback;
    bool _isReward = false;
};
