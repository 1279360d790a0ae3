#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Image;
class Label;
} // namespace engine

// A gold gain on the gold counter ("+N"), with a few coins, a pile or a big pile by the amount; it slides
// up into place and fades.
class AddGoldPrompt : public engine::Component {
public:
    static constexpr float StartY = -15;
    static constexpr double SlideTime = 0.3;
    static constexpr double FadeTime = 1;

    // How an amount is shown: from MinGold on, this picture (0 to 2) at this x and scale.
    struct Look {
        int minGold;
        int picture;
        float x;
        float scale;
    };
    static constexpr std::array<Look, 3> Looks = {Look{15, 2, 68, 2}, Look{5, 1, 27, 1.5f}, Look{0, 0, 0, 1}};
    static const Look& LookFor(int gold);

    // Set on the template.
    engine::Ref<engine::Label> GoldTxt;
    engine::Ref<engine::Image> GoldImg;
    engine::Ref<engine::Image> GoldImg2;
    engine::Ref<engine::Image> GoldImg3;

    void Init(int gold);

private:
    std::array<engine::Ref<engine::Image>, 3> Pictures() const { return {GoldImg, GoldImg2, GoldImg3}; }
};
