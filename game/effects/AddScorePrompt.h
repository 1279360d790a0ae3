#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

// A floating hit-point number in the world: a heal ("+N") or a headshot ("-N") pops up and then fades;
// any other hit ("-N") drifts up and fades.
class AddScorePrompt : public engine::Component {
public:
    static constexpr float PopRise = 85;
    static constexpr float PopScale = 1.7f;
    static constexpr double PopTime = 0.1;
    static constexpr double PopFadeDelay = 0.2;
    static constexpr float DriftRise = 70;
    static constexpr float DriftMore = 15;
    static constexpr double DriftTime = 0.3;
    static constexpr double FadeTime = 1;

    // Set on the template.
    engine::Ref<engine::WorldText> ScoreTxt;
    engine::Color AddColor{0.36f, 0.95f, 0.36f, 1};
    engine::Color HeadShotColor{1, 0.22f, 0.2f, 1};
    engine::Color HitColor{1, 1, 1, 1};

    // isAdd: healing; isShowTag: a headshot.
    void Init(int score, bool isShowTag, bool isAdd);

private:
    void Pop();
    void Drift();
};
