#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/CommandLine.h"
#include "game/boot/GameBootstrap.h"
#include "game/effects/GoldCounterLocator.h"
#include "game/effects/RewardViewOpener.h"
#include "game/support/GameFixture.h"

// A gold counter that stays where the test puts it.
class FixedGoldCounter : public GoldCounterLocator {
public:
    engine::Vec3 Position{-400, 800, 0};
    engine::Vec3 GoldTransPosition() override { return Position; }
};

// Writes down the reward views asked for.
class RecordingRewardViews : public RewardViewOpener {
public:
    std::vector<std::string> Shown;
    void ShowEquipmentGetView(int type, int id, int type2, int id2) override {
        Shown.push_back(std::to_string(type) + "," + std::to_string(id) + "," + std::to_string(type2) + "," +
                        std::to_string(id2));
    }
};

// The game started up on the shipped packages (effect and prompt templates fetched), with the gold counter
// and the reward view replaced by watchers.
class EffectsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::Shared().Seed(5);
        engine::Engine& engine = StartEngine();
        GoldCounterLocator::Install(counter);
        RewardViewOpener::Install(rewardViews);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
    }

    // An object to hang effects on, at a world position.
    engine::GameObject* Holder(engine::Vec3 at = {100, 50, 0}, const char* name = "Holder") {
        engine::GameObject* obj = _engine->GetScene().CreateObject(name);
        obj->GetTransform().SetPosition(at);
        return obj;
    }
    // Whether the object still exists once this frame's removals are done.
    static bool Alive(const engine::Ref<engine::GameObject>& obj) {
        return obj && !obj->IsDestroyRequested();
    }
    static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    FixedGoldCounter counter;
    RecordingRewardViews rewardViews;
};
