#pragma once

#include "engine/core/Component.h"

// On the banner strip: on its first frame, a very wide fitted screen (width at least twice its height)
// gets a taller strip; the width stays. What the provider draws fills the strip, so it follows.
class BannerAdsAdjust : public engine::Component {
public:
    static constexpr float WideScreenHeight = 210;

    void Start() override;
};
