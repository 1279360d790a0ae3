/*
 * Checks the engine as a whole: that one instance exists at a time, that a frame runs its stages
 * in a fixed order, and that stage handlers can be added while handlers run. The tests step real
 * frames and read the order from the shared events list or from counters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::Engine;
using engine::FrameStage;
using enginetest::EngineFixture;
using enginetest::Probe;
using testing::ElementsAre;

namespace {

class EngineTest : public EngineFixture {};

// A plain TEST, because EngineFixture would already have an engine running.
TEST(EngineLifetimeTest, OneEngineRunsAtATime) {
    EXPECT_EQ(Engine::TryGet(), nullptr);
    EXPECT_THROW(Engine::Get(), std::logic_error);
    {
        Engine first;
        EXPECT_EQ(&Engine::Get(), &first);
        EXPECT_THROW(Engine second, std::logic_error);
        EXPECT_EQ(&Engine::Get(), &first) << "a refused second engine leaves the first in place";
    }
    EXPECT_EQ(Engine::TryGet(), nullptr);
}

TEST_F(EngineTest, AFrameRunsItsStagesInOrder) {
    // Listed out of order on purpose, so that the order seen below comes from the stages and not
    // from the order of registration.
    const std::pair<FrameStage, const char*> stages[] = {
        {FrameStage::Render, "render"},         {FrameStage::Input, "input"},
        {FrameStage::EndOfFrame, "end"},        {FrameStage::Physics, "physics"},
        {FrameStage::Update, "update stage"},   {FrameStage::Routines, "routine stage"},
        {FrameStage::LateUpdate, "late stage"}, {FrameStage::Tweens, "tweens"},
        {FrameStage::Animation, "animation"}};
    for (const auto& [stage, name] : stages) {
        Eng().AddStageHandler(stage, [this, label = std::string(name)] { events.push_back(label); });
    }
    auto* object = Create("Hero");
    auto* probe = object->AddComponent<Probe>(events, "P");
    // The list is passed as a parameter because parameters are copied into the coroutine, while
    // captures would die with this temporary lambda. The routine runs up to its await here and
    // resumes in the first frame.
    probe->StartRoutine([](std::vector<std::string>* out) -> engine::Routine {
        co_await engine::NextFrame{};
        out->push_back("routine");
    }(&events));
    probe->Invoke("Call", 0, [this] { events.push_back("delayed call"); });
    // Requested before the frame, yet the object still gets its full frame; OnDisable and
    // OnDestroy come after the end handler and before render.
    engine::Destroy(object);
    // Drops what AddComponent has already written, such as Awake. Start is not among it, as it
    // waits for the first frame.
    events.clear();

    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("input", "physics", "P.Start", "P.Update", "update stage", "routine",
                                    "delayed call", "routine stage", "P.LateUpdate", "late stage", "tweens",
                                    "animation", "end", "P.OnDisable", "P.OnDestroy", "render"));
}

TEST_F(EngineTest, AStageHandlerMayAddMoreHandlers) {
    int added = 0;
    int before = 0;
    int after = 0;
    bool registered = false;
    Eng().AddStageHandler(FrameStage::Update, [&] { ++before; });
    Eng().AddStageHandler(FrameStage::Update, [&] {
        if (!registered) {
            registered = true;
            // Sixteen at once, so that a growing container of handlers would probably have to move
            // its storage while one of them is running.
            for (int i = 0; i < 16; ++i) {
                Eng().AddStageHandler(FrameStage::Update, [&] { ++added; });
            }
        }
    });
    Eng().AddStageHandler(FrameStage::Update, [&] { ++after; });
    RunFrames(3);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 3);
    // The new handlers run from this frame or the next one on, once per frame.
    EXPECT_GE(added, 16 * 2);
    // Over 3 frames that means 32 calls if they start in the next frame and 48 if they start in
    // this one.
    EXPECT_LE(added, 16 * 3);
}

} // namespace
