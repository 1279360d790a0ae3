#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/DemoAdvertisementView.h"
#include "engine/platform/DemoPlacementView.h"

namespace engine {

// The desktop's advertisement service: a request loads at once, and showing puts a placeholder
// advertisement over the whole screen (DemoAdvertisementView). While it shows, game time is held at time
// scale 0; the scale the game had is restored when it closes. A rewarded one run to its end reports
// "rewarded" and then "closed"; one closed early reports only "closed". The banner and the
// cross-promotion are marked placeholder strips in the areas the game gives. Nothing leaves the machine.
class DemoAdProvider : public AdProvider {
public:
    void Initialize(std::string_view appId, bool hasConsent) override;
    void Load(AdFormat format, std::string_view placementId) override;
    bool IsReady(AdFormat format) const override;
    bool Show(AdFormat format) override;
    void ShowBanner(GameObject& strip) override;
    void HideBanner() override;
    void ShowCrossPromo(GameObject& area) override;
    void HideCrossPromo() override;

    // The advertisement on screen, or null.
    DemoAdvertisementView* Showing() const { return _showing.Get(); }
    // The placeholders drawn in the game's areas, or null.
    DemoPlacementView* Banner() const { return _banner.Get(); }
    DemoPlacementView* CrossPromo() const { return _crossPromo.Get(); }

private:
    void End(AdFormat format, bool watchedToEnd);
    // Draws the placeholder in area unless it is drawn there already.
    static void Place(Ref<DemoPlacementView>& placed, GameObject& area, const char* name, const char* title);
    static void Remove(Ref<DemoPlacementView>& placed);

    std::array<bool, 2> _ready{};
    Ref<DemoAdvertisementView> _showing;
    Ref<DemoPlacementView> _banner;
    Ref<DemoPlacementView> _crossPromo;
    float _heldTimeScale = 1;
};

} // namespace engine
