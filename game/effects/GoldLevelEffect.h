#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

// A burst of coins: each scatters from where gold was won and then flies to the gold counter. The coin on
// the template is the one every coin copies.
class GoldLevelEffect : public engine::Component {
public:
    static constexpr double ScatterTime = 0.3;
    static constexpr float MinFlyTime = 0.3f;
    static constexpr float MaxFlyTime = 0.8f;
    static constexpr int MinScatter = 100;
    static constexpr int MaxScatterExclusive = 250;
    static constexpr double Lifetime = 1.2;

    // Set on the template.
    engine::Ref<engine::GameObject> GoldObj;

    // count coins from pos (none for 0), the coin sound, and the whole effect gone after Lifetime.
    void Init(engine::Vec3 pos, int count);

private:
    engine::GameObject* CloneCoin();
    void Launch(engine::GameObject& coin, engine::Vec3 pos, engine::Vec3 destination);
};
