#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/DemoAdvertisementView.h"

namespace engine {

// The desktop's advertisement service: a request loads at once, and showing puts a placeholder
// advertisement over the whole screen (DemoAdvertisementView). While it shows, game time is held at time
// scale 0; the scale the game had is restored when it closes. A rewarded one run to its end reports
// "rewarded" and then "closed"; one closed early reports only "closed". Nothing leaves the machine.
class DemoAdProvider : public AdProvider {
public:
    void Initialize(std::string_view appId, bool hasConsent) override;
    void Load(AdFormat format, std::string_view placementId) override;
    bool IsReady(AdFormat format) const override;
    bool Show(AdFormat format) override;

    // The advertisement on screen, or null.
    DemoAdvertisementView* Showing() const { return _showing.Get(); }

private:
    void End(AdFormat format, bool watchedToEnd);

    std::array<bool, 2> _ready{};
    Ref<DemoAdvertisementView> _showing;
    float _heldTimeScale = 1;
};

} // namespace engine
