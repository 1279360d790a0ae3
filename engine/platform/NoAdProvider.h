#pragma once

#include "engine/platform/AdProvider.h"

namespace engine {

// No advertisement service: nothing ever loads, so rewarded callers are told there is no reward, and
// nothing is drawn in the banner strip or the cross-promotion area.
class NoAdProvider : public AdProvider {
public:
    void Initialize(std::string_view appId, bool hasConsent) override;
    void Load(AdFormat /*format*/, std::string_view /*placementId*/) override {}
    bool IsReady(AdFormat /*format*/) const override { return false; }
    bool Show(AdFormat /*format*/) override { return false; }
    void ShowBanner(GameObject& /*strip*/) override {}
    void HideBanner() override {}
    void ShowCrossPromo(GameObject& /*area*/) override {}
    void HideCrossPromo() override {}
};

} // namespace engine
