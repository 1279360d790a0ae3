#pragma once

#include "game/services/AdsGameState.h"

// The advertisement wrappers' view of the game: the stored level, the shop's removal of advertisements,
// the days since the first launch, and the consent answer of the consent view.
class GameAdsState : public AdsGameState {
public:
    // The consent view's stored answer: -1 (or absent) never answered; bit 1 set allows personalised
    // advertisements.
    static constexpr const char* ConsentKey = "GDPRStatus";
    static constexpr int AdConsentBit = 2;

    int Level() const override;
    bool IsRemovedAds() const override;
    int GetOffsetFirstTime() const override;
    bool HasAdConsent() const override;
};
