#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/SceneService.h"

namespace engine {

class GameObject;

enum class AdFormat { Interstitial, RewardedVideo };

// The advertisement service the game's ad wrappers talk to, installed in the running scene by the boot
// code. It holds at most one loaded advertisement per format and announces what happens on the main
// thread, in the order a mediation service would: loaded or failed to load; then shown, (video started),
// (video completed, rewarded), closed.
class AdProvider : public InstalledInterface<AdProvider> {
public:
    AdProvider() = default;
    virtual ~AdProvider() = default;
    AdProvider(const AdProvider&) = delete;
    AdProvider& operator=(const AdProvider&) = delete;

    // The providers by the names a setting gives: "demo" and "none"; null for any other name.
    static std::unique_ptr<AdProvider> Create(std::string_view name);

    // hasConsent is the player's own answer; no answer is passed as refused.
    virtual void Initialize(std::string_view appId, bool hasConsent) = 0;
    virtual void Load(AdFormat format, std::string_view placementId) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    // Shows the loaded advertisement of the format and tells whether it did: not when none is ready or
    // another one shows.
    virtual bool Show(AdFormat format) = 0;

    // The banner and the cross-promotion lie in rectangles of the game's own interface that the game
    // reserves for them; a provider draws into the area it is given until it is told to hide.
    virtual void ShowBanner(GameObject& strip) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowCrossPromo(GameObject& area) = 0;
    virtual void HideCrossPromo() = 0;

    Event<AdFormat> Loaded;
    Event<AdFormat, std::string> LoadFailed;
    Event<AdFormat> Shown;
    Event<AdFormat> Clicked;
    Event<AdFormat> Closed;
    Event<> VideoStarted;
    Event<> VideoCompleted;
    Event<std::string, double> Rewarded;
    Event<> RewardFailed;
};

} // namespace engine
