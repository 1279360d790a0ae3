#pragma once

#include "engine/platform/AdProvider.h"

namespace engine {

// No advertisement service: nothing ever loads, so rewarded callers are told there is no reward.
class NoAdProvider : public AdProvider {
public:
    void Initialize(std::string_view appId, bool hasConsent) override;
    void Load(AdFormat /*format*/, std::string_view /*placementId*/) override {}
    bool IsReady(AdFormat /*format*/) const override { return false; }
    bool Show(AdFormat /*format*/) override { return false; }
};

} // namespace engine
