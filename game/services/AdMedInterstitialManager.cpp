/*
 * Decides whether an interstitial may be shown and records when it closed. ShowInterstitialVideo
 * tests level, time gap and readiness in turn and returns silently if one fails. The Closed event
 * then stamps _endTime and loads the next one.
 */
#include "game/services/AdMedInterstitialManager.h"

#include "engine/core/Engine.h"
#include "game/services/AdsGameState.h"

AdMedInterstitialManager::AdMedInterstitialManager()
    : AdMedUnit(engine::AdFormat::Interstitial, PlacementId,
                {"AdMedInterstitialInit", "AdMedInterstitialShow", "IPU_Interstitial"}) {}

void AdMedInterstitialManager::Awake() {
    RegisterInstance();
}

void AdMedInterstitialManager::OnDestroy() {
    UnregisterInstance();
}

void AdMedInterstitialManager::ShowInterstitialVideo() {
    if (AdsGameState::Current().Level() < MinLevel) {
        return;
    }
    // After a close at 50 s, 55 is refused and 60 passes. _endTime starts at 0, so the first 10 s
    // are refused too.
    if (static_cast<float>(engine::Clock().Time()) - _endTime < MinGap) {
        return;
    }
    if (!IsReady()) {
        return;
    }
    Provider().Show(Format());
}

void AdMedInterstitialManager::SubscribeShowEvents(engine::AdProvider& provider) {
    Keep(provider.Shown.Subscribe([this](engine::AdFormat format) {
        if (format == Format()) {
            LogFirstShowOfDay();
        }
    }));
    Keep(provider.Closed.Subscribe([this](engine::AdFormat format) {
        if (format == Format()) {
            OnClosed();
        }
    }));
}

void AdMedInterstitialManager::OnClosed() {
    _endTime = static_cast<float>(engine::Clock().Time());
    LoadNext();
}
