#pragma once

#include "engine/core/SceneService.h"

// What the advertisement wrappers read from the game's progress, shop and consent, which live in folders
// above them; the boot code installs the game's implementation.
class AdsGameState : public engine::InstalledInterface<AdsGameState> {
public:
    virtual ~AdsGameState() = default;

    virtual int Level() const = 0;
    virtual bool IsRemovedAds() const = 0;
    // Whole days since the first launch.
    virtual int GetOffsetFirstTime() const = 0;
    // Only an answer the player gave counts: no stored answer is a refusal.
    virtual bool HasAdConsent() const = 0;
};
