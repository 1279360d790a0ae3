#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"

// The reward effects of the menus: the equipment-reward view and the gold-reward burst, a second burst
// half a second after the first for a larger reward. The two bursts are made on first use and kept.
class GetEffectManager : public engine::SceneService<GetEffectManager> {
public:
    static constexpr const char* GoldGetEffectName = "GoldGetEffect";
    static constexpr float SecondBurstDelay = 0.5f;

    void ShowView(int type, int id, int type2, int id2);
    // One burst at pos; count 2 or more adds the second.
    void ShowGoldGetEffect(engine::Vec3 pos, int count);

    // The bursts made so far (null before their first use).
    engine::GameObject* GoldGetEffectObj() const { return _goldGetEffectObj.Get(); }
    engine::GameObject* GoldGetEffectObj2() const { return _goldGetEffectObj2.Get(); }

private:
    engine::GameObject* MakeBurst(float startDelay);
    static void Replay(engine::GameObject& burst, engine::Vec3 pos);

    engine::Ref<engine::GameObject> _goldGetEffectObj;
    engine::Ref<engine::GameObject> _goldGetEffectObj2;
};
