/*
 * Follows components through their whole life: Awake and OnEnable, Start, the per-frame updates,
 * OnDisable and OnDestroy. Probes append each callback to the fixture's events list, and the tests
 * compare that list after adding, activating, enabling, destroying or shutting down. Awake,
 * OnEnable and OnDisable are recorded inside the call that causes them, whereas Start waits for a
 * frame and a destroy for the end of one. Hooks let a test make such changes from within a
 * callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Probe;
using enginetest::ProbeHooks;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentOnAnActiveObject) {
    auto* object = Create("Hero");
    object->AddComponent<Probe>(events, "A");
    EXPECT_THAT(events, ElementsAre("A.Awake", "A.OnEnable"));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateThenUpdateAndLateUpdateEachFrame) {
    auto* object = Create("Hero");
    object->AddComponent<Probe>(events, "A");
    object->AddComponent<Probe>(events, "B");
    events.clear();

    RunFrames(2);
    // Both components start before either updates, and both update before either gets LateUpdate;
    // the second frame has no Start.
    EXPECT_THAT(events, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                    "B.LateUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, OnAnInactiveObjectAwakeWaitsForTheFirstActivation) {
    auto* object = Create("Hero");
    object->SetActive(false);
    object->AddComponent<Probe>(events, "A");
    RunFrames(3);
    EXPECT_THAT(events, IsEmpty());

    object->SetActive(true);
    EXPECT_THAT(events, ElementsAre("A.Awake", "A.OnEnable"));
    events.clear();
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, AComponentUnderAnInactiveParentAwakesWhenTheParentIsActivated) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    parent->SetActive(false);
    child->AddComponent<Probe>(events, "C");
    RunFrames(1);
    EXPECT_THAT(events, IsEmpty());
    // The child's own switch stays on; only the state combined with its parent's is off.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(events, ElementsAre("C.Awake", "C.OnEnable"));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsOnTheNextFrame) {
    auto* object = Create("Hero");
    ProbeHooks hooks;
    // The hook runs in both frames, so without this flag the second frame would add another
    // "Late".
    bool added = false;
    hooks.update = [&] {
        if (!added) {
            added = true;
            object->AddComponent<Probe>(events, "Late");
        }
    };
    object->AddComponent<Probe>(events, "A", hooks);
    events.clear();

    RunFrames(1);
    // Late's Awake and OnEnable fall inside A.Update. It gets no LateUpdate this frame, since that
    // waits until it has started.
    EXPECT_THAT(events, ElementsAre("A.Start", "A.Update", "Late.Awake", "Late.OnEnable", "A.LateUpdate"));
    events.clear();
    RunFrames(1);
    EXPECT_THAT(events,
                ElementsAre("Late.Start", "A.Update", "Late.Update", "A.LateUpdate", "Late.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItAndItsChildrenAndStopsTheirUpdates) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    parent->AddComponent<Probe>(events, "P");
    child->AddComponent<Probe>(events, "C");
    RunFrames(1);
    events.clear();

    parent->SetActive(false);
    // The parent comes before the child, and both have been told by the time SetActive returns.
    EXPECT_THAT(events, ElementsAre("P.OnDisable", "C.OnDisable"));
    events.clear();
    RunFrames(2);
    EXPECT_THAT(events, IsEmpty());

    // Reactivation enables again; Awake and Start stay done.
    parent->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("P.OnEnable", "C.OnEnable", "P.Update", "C.Update", "P.LateUpdate",
                                    "C.LateUpdate"));
}

TEST_F(LifecycleTest, AChildSwitchedOffItselfStaysQuietWhenItsParentToggles) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    child->AddComponent<Probe>(events, "C");
    child->SetActive(false);
    events.clear();

    parent->SetActive(false);
    parent->SetActive(true);
    RunFrames(1);
    // Neither toggle reaches the child: it was already disabled by its own switch, and that switch
    // still holds it off once the parent is back on.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisablingAComponentCallsOnDisableAndSkipsItsUpdate) {
    auto* object = Create("Hero");
    auto* probe = object->AddComponent<Probe>(events, "A");
    RunFrames(1);
    events.clear();

    probe->SetEnabled(false);
    RunFrames(1);
    probe->SetEnabled(true);
    RunFrames(1);
    // The frame between the two switches leaves no trace, and no second Start follows, because the
    // component had started before it was disabled.
    EXPECT_THAT(events, ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ADisabledComponentStartsWhenFirstEnabled) {
    auto* object = Create("Hero");
    auto* probe = object->AddComponent<Probe>(events, "A");
    // Awake and OnEnable already ran in AddComponent, but no frame has, so Start is still pending.
    // Two frames spent disabled must not use it up.
    probe->SetEnabled(false);
    RunFrames(2);
    events.clear();

    probe->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysOnceAtTheEndOfTheFrame) {
    auto* object = Create("Hero");
    ProbeHooks hooks;
    // Captured by reference because the pointer is known only once AddComponent, which takes the
    // hooks, has returned.
    Probe* probe = nullptr;
    hooks.update = [&] {
        // The same component is marked twice and then once more through its object. All three
        // calls may use the pointers because nothing is freed before the frame ends, which is also
        // why A.LateUpdate still arrives.
        engine::Destroy(probe);
        engine::Destroy(probe);
        engine::Destroy(object);
    };
    probe = object->AddComponent<Probe>(events, "A", hooks);
    events.clear();

    // The extra two frames would expose a second OnDestroy or an Update after the destroy.
    RunFrames(3);
    EXPECT_THAT(events, ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, EngineShutdownDestroysEveryComponentOnce) {
    auto* root = Create("Root");
    root->AddComponent<Probe>(events, "R");
    Create("Child", root)->AddComponent<Probe>(events, "C");
    RunFrames(1);
    events.clear();

    ShutDown();
    // Compared without order: the test asks only that both callbacks come once for each component,
    // not which object goes first.
    EXPECT_THAT(events, UnorderedElementsAre("R.OnDisable", "C.OnDisable", "R.OnDestroy", "C.OnDestroy"));
}

TEST_F(LifecycleTest, ObjectsMadeByOnDestroyDuringShutdownAreDestroyedToo) {
    ProbeHooks hooks;
    // Adds a new object while others are being destroyed, so shutdown has to pick up objects that
    // were not there when it began. The "E" probes get no hooks, so the chain stops after one
    // step.
    hooks.onDestroy = [&] {
        // Reached the way game code reaches it, while the engine is being taken down.
        auto* effect = engine::Engine::Get().GetScene().CreateObject("Effect");
        effect->AddComponent<Probe>(events, "E");
    };
    for (int i = 0; i < 8; ++i) {
        Create("Hero")->AddComponent<Probe>(events, "H", hooks);
    }
    events.clear();

    ShutDown();
    // Each of the 8 heroes leaves one effect, and each effect must wake and be destroyed exactly
    // once, although no frame runs in between.
    EXPECT_EQ(std::count(events.begin(), events.end(), "H.OnDestroy"), 8);
    EXPECT_EQ(std::count(events.begin(), events.end(), "E.Awake"), 8);
    EXPECT_EQ(std::count(events.begin(), events.end(), "E.OnDestroy"), 8);
}

} // namespace
