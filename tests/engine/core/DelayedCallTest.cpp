/*
 * Checks that calls scheduled by name on a component run in the right frame and order, and stop
 * when cancelled or when their owner goes. The tests schedule calls on a Host, step the engine in
 * frames of 1/60 second, and compare the calls list. Note records a name with the frame count at
 * the moment of the call, so an entry such as Reload@6 pins down both what ran and when.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Host;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DelayedCallTest : public EngineFixture {
protected:
    void SetUp() override { host = Create("Host")->AddComponent<Host>(); }

    // A call that notes its name and the frame it ran in.
    std::function<void()> Note(std::string name) {
        // The name is captured by copy because the closure runs long after Note has returned.
        return [this, name] { calls.push_back(name + "@" + std::to_string(engine::Clock().FrameCount())); };
    }

    Host* host = nullptr;
    std::vector<std::string> calls;
};

TEST_F(DelayedCallTest, InvokeRunsTheCallOnceWhenItsGameTimeHasCome) {
    host->Invoke("Fire", 1.0, Note("Fire"));
    EXPECT_TRUE(host->IsInvoking("Fire"));
    EXPECT_FALSE(host->IsInvoking("Reload"));
    RunFrames(59);
    // After 59 frames game time is 59/60 of a second, one frame short of the delay.
    EXPECT_THAT(calls, IsEmpty());
    RunFrames(60);
    EXPECT_THAT(calls, ElementsAre("Fire@60"));
    EXPECT_FALSE(host->IsInvoking("Fire"));
}

TEST_F(DelayedCallTest, CancelInvokeByNameLeavesTheOtherNames) {
    host->Invoke("Fire", 0.1, Note("Fire"));
    // Two pending calls may share a name, and one CancelInvoke has to drop both.
    host->Invoke("Fire", 0.2, Note("Fire again"));
    host->Invoke("Reload", 0.1, Note("Reload"));
    host->CancelInvoke("Fire");
    EXPECT_FALSE(host->IsInvoking("Fire"));
    EXPECT_TRUE(host->IsInvoking("Reload"));
    RunFrames(30);
    EXPECT_THAT(calls, ElementsAre("Reload@6"));
}

TEST_F(DelayedCallTest, CancelInvokeWithoutANameCancelsOnlyThisComponentsCalls) {
    Host* other = Create("Other")->AddComponent<Host>();
    host->Invoke("Fire", 0.1, Note("Fire"));
    host->Invoke("Reload", 0.1, Note("Reload"));
    // Same name as a call on host, so a cancel that matched by name across components would show
    // up here.
    other->Invoke("Fire", 0.1, Note("Other fire"));
    host->CancelInvoke();
    RunFrames(30);
    EXPECT_THAT(calls, ElementsAre("Other fire@6"));
}

TEST_F(DelayedCallTest, CallsDueInTheSameFrameRunEarliestFirstThenInTheOrderMade) {
    // All of these fall due during frame 3 (game time 0.05).
    host->Invoke("c", 0.045, Note("c"));
    host->Invoke("a", 0.04, Note("a"));
    host->Invoke("d", 0.045, Note("d"));
    host->Invoke("b", 0.04, Note("b"));
    // Frame 2 ends at about 0.033 seconds, before the earliest due time of 0.04.
    RunFrames(2);
    EXPECT_THAT(calls, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("a@3", "b@3", "c@3", "d@3"));
}

TEST_F(DelayedCallTest, ACallMadeFromACallWithNoDelayRunsInTheNextFrame) {
    host->Invoke("First", 0, [this] {
        calls.push_back("First");
        // Already due when it is made, yet it has to wait a frame; otherwise a call that keeps
        // rescheduling itself with no delay could hold up the frame forever.
        host->Invoke("Second", 0, Note("Second"));
    });
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("First"));
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("First", "Second@2"));
}

TEST_F(DelayedCallTest, ACallCanCancelAnotherDueInTheSameFrame) {
    host->Invoke("Disarm", 0.1, [this] {
        calls.push_back("Disarm");
        host->CancelInvoke("Explode");
    });
    // Made second with the same due time, so Disarm runs first and can still stop it.
    host->Invoke("Explode", 0.1, Note("Explode"));
    RunFrames(30);
    EXPECT_THAT(calls, ElementsAre("Disarm"));
    EXPECT_FALSE(host->IsInvoking("Explode"));
}

TEST_F(DelayedCallTest, WhilePausedOnlyRealTimeCallsRun) {
    GetClock().SetTimeScale(0);
    host->Invoke("Game", 0.5, Note("Game"));
    host->InvokeRealtime("Real", 0.5, Note("Real"));
    RunFrames(120);
    EXPECT_THAT(calls, ElementsAre("Real@30"));
    EXPECT_TRUE(host->IsInvoking("Game"));

    GetClock().SetTimeScale(1);
    // Game time stood still for 120 frames, so the half second only starts now: 120 + 30 = 150.
    RunFrames(30);
    EXPECT_THAT(calls, ElementsAre("Real@30", "Game@150"));
}

TEST_F(DelayedCallTest, DeactivatingTheObjectCancelsItsCalls) {
    host->Invoke("Fire", 0.1, Note("Fire"));
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(host->IsInvoking("Fire"));
    // Active again before frame 6, when the call was due, so a call that was merely suspended
    // would still run.
    host->GetGameObject().SetActive(true);
    RunFrames(30);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DelayedCallTest, CallsDieWithTheirComponent) {
    host->Invoke("Fire", 0.1, Note("Fire"));
    engine::Destroy(host);
    RunFrames(30);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(Eng().DelayedCalls().Count(), 0u);
}

} // namespace
