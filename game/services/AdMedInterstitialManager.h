#pragma once

#include "engine/core/SceneService.h"
#include "game/services/AdMedUnit.h"

// Keeps one interstitial loaded and shows it between levels within its limits: never below level 2, and
// not within 10 s of game time after the last interstitial or rewarded video closed.
class AdMedInterstitialManager : public engine::SceneInstance<AdMedInterstitialManager>, public AdMedUnit {
public:
    static constexpr const char* PlacementId = "00000000-0000-0000-0000-000000000002";
    static constexpr int MinLevel = 2;
    static constexpr float MinGap = 10;

    AdMedInterstitialManager();

    void Awake() override;
    void OnDestroy() override;

    void ShowInterstitialVideo();
    // When the last advertisement closed, in game seconds since start.
    float EndTime() const { return _endTime; }
    void SetEndTime(float endTime) { _endTime = endTime; }

private:
    void SubscribeShowEvents(engine::AdProvider& provider) override;
    void OnClosed();

    float _endTime = 0;
};
