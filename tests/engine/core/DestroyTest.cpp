/*
 * Checks when destroyed objects and components really go, and what may still touch them until
 * then. A destroy is only a request: the rest of the frame runs as usual, and the end of the frame
 * calls OnDestroy, frees the objects and makes every Ref to them read null. The tests watch this
 * through Ref values, the events that Probe writes and the live counts of scene and engine. The
 * later tests change the scene from inside OnDestroy, while objects are being taken apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using enginetest::EngineFixture;
using enginetest::Host;
using enginetest::Probe;
using enginetest::ProbeHooks;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

class DestroyTest : public EngineFixture {};

// Counts before its first await, so the count rises as soon as the body is entered, even if the
// routine is never resumed.
engine::Routine CountFrames(int* count) {
    while (true) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

TEST_F(DestroyTest, ADestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
    auto* object = Create("Crate");
    object->GetTransform().SetLocalPosition({5, 6});
    Ref<GameObject> ref(object);
    ProbeHooks hooks;
    std::string seenInLateUpdate;
    // Requested during Update, so that LateUpdate of the same frame sees an object already marked
    // for destruction.
    hooks.update = [&] { engine::Destroy(object); };
    hooks.lateUpdate = [&] {
        // Same frame: the object, its transform and its components still work.
        seenInLateUpdate = object->Name();
        object->GetTransform().Translate({1, 0});
        EXPECT_NE(object->GetComponent<Probe>(), nullptr);
        EXPECT_TRUE(ref);
    };
    object->AddComponent<Probe>(events, "P", hooks);

    RunFrames(1);
    EXPECT_EQ(seenInLateUpdate, "Crate");
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(DestroyTest, RefsToADestroyedObjectAndItsComponentsReadNull) {
    auto* object = Create("Crate");
    auto* probe = object->AddComponent<Probe>(events, "P");
    Ref<GameObject> objectRef(object);
    Ref<Probe> probeRef(probe);
    // A Ref to a base type can be made from a Ref to the derived type, and it has to go null
    // together with it.
    Ref<Component> baseRef(probeRef);
    ASSERT_EQ(baseRef.Get(), probe);

    engine::Destroy(object);
    // Nothing has been freed yet, because no frame has ended since the request.
    EXPECT_TRUE(objectRef);
    RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(baseRef);
    // Using a dead Ref throws instead of following a dangling pointer.
    EXPECT_THROW(probeRef->Enabled(), std::logic_error);
}

TEST_F(DestroyTest, ARefDoesNotPickUpANewObjectInTheSameSlot) {
    Ref<GameObject> old(Create("Old"));
    // Read the slot now; once the object is gone, going through the Ref would throw.
    const std::uint32_t slot = old->Handle().index;
    engine::Destroy(old.Get());
    RunFrames(1);
    auto* fresh = Create("Fresh");
    ASSERT_EQ(fresh->Handle().index, slot) << "the freed slot is handed out again";
    EXPECT_FALSE(old);
    // Both objects had the same slot index, so the index alone cannot decide whether a Ref is
    // alive or equal to a pointer.
    EXPECT_FALSE(old == fresh);
}

TEST_F(DestroyTest, ADestroyedComponentGoesButItsObjectStays) {
    auto* object = Create("Crate");
    auto* probe = object->AddComponent<Probe>(events, "P");
    auto* other = object->AddComponent<Host>();
    Ref<Probe> probeRef(probe);
    engine::Destroy(probe);
    // The first frame still updates the probe and removes it at its end; the other two show that
    // no further Update comes.
    RunFrames(3);

    EXPECT_FALSE(probeRef);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(object->GetComponent<Host>(), other);
    EXPECT_THAT(events, Contains("P.OnDestroy"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.Update"), 1) << "only in the frame of the destroy";
}

TEST_F(DestroyTest, DestroyingAParentDestroysItsChildren) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    auto* grandchild = Create("Grandchild", child);
    // The probe sits two levels down, so its OnDestroy shows that the destroy reaches the whole
    // subtree and not just direct children.
    grandchild->AddComponent<Probe>(events, "G");
    auto* sibling = Create("Sibling");
    Ref<GameObject> childRef(child);
    Ref<GameObject> grandchildRef(grandchild);

    engine::Destroy(parent);
    RunFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_THAT(events, Contains("G.OnDestroy"));
    EXPECT_THAT(GetScene().Roots(), ElementsAre(sibling));
    EXPECT_EQ(GetScene().ObjectCount(), 1u);
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
    auto* parent = Create("Parent");
    auto* keep = Create("Keep", parent);
    // The parent is not destroyed, so its child list has to be corrected when the child goes.
    engine::Destroy(Create("Gone", parent));
    RunFrames(1);
    EXPECT_THAT(parent->Children(), ElementsAre(keep));
    EXPECT_EQ(parent->FindChild("Gone"), nullptr);
}

TEST_F(DestroyTest, ADestroyFromOnDestroyTakesEffectInTheSameFrame) {
    auto* second = Create("Second");
    second->AddComponent<Probe>(events, "S");
    Ref<GameObject> secondRef(second);
    ProbeHooks hooks;
    // Runs while the end of the frame is already destroying objects. The single frame below is
    // enough only if requests made at that point are still handled in the same pass.
    hooks.onDestroy = [&] { engine::Destroy(second); };
    auto* first = Create("First");
    first->AddComponent<Probe>(events, "F", hooks);

    engine::Destroy(first);
    RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_THAT(events, Contains("S.OnDestroy"));
}

TEST_F(DestroyTest, ADelayedDestroyWaitsForGameTime) {
    auto* object = Create("Crate");
    Ref<GameObject> ref(object);
    engine::Destroy(object, 1.0);

    // One second at 60 frames per second ends with frame 60.
    RunFrames(59);
    EXPECT_TRUE(ref);
    RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ADelayedDestroyDoesNotHappenWhileTheGameIsPaused) {
    auto* object = Create("Crate");
    auto* probe = object->AddComponent<Probe>(events, "P");
    Ref<GameObject> objectRef(object);
    Ref<Probe> probeRef(probe);
    engine::Destroy(probe, 0.5);
    // The component and its object fall due in the same frame, so the component's own request and
    // the destruction of its owner meet.
    engine::Destroy(object, 0.5);
    GetClock().SetTimeScale(0);
    // Two seconds of frames, four times the delay, but none of it counts as game time.
    RunFrames(120);
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(probeRef);

    GetClock().SetTimeScale(1);
    // With the time scale back at 1, 30 frames make up the 0.5 seconds.
    RunFrames(30);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(objectRef);
}

TEST_F(DestroyTest, ADestroyedComponentsRoutinesAndDelayedCallsNeverRunAgain) {
    auto* object = Create("Crate");
    auto* host = object->AddComponent<Host>();
    int frames = 0;
    int calls = 0;
    host->StartRoutine(CountFrames(&frames));
    // Due at frame 30, well after the component has gone and well within the 63 frames run in all.
    host->Invoke("Later", 0.5, [&] { ++calls; });
    RunFrames(3);
    const int framesBefore = frames;

    engine::Destroy(host);
    RunFrames(60);
    EXPECT_EQ(frames, framesBefore + 1) << "the routine runs in the frame of the destroy, then never";
    EXPECT_EQ(calls, 0);
    // The engine's own lists must be empty too; a leftover entry would refer to a component that
    // no longer exists.
    EXPECT_EQ(Eng().Routines().Count(), 0u);
    EXPECT_EQ(Eng().DelayedCalls().Count(), 0u);
}

TEST_F(DestroyTest, WorkStartedFromOnDestroyNeverRuns) {
    int calls = 0;
    int frames = 0;
    Host* host = nullptr;
    ProbeHooks hooks;
    // Captures host by reference, since it is only assigned further down, before any frame runs.
    hooks.onDestroy = [&] {
        host->Invoke("Late", 0, [&] { ++calls; });
        host->StartRoutine(CountFrames(&frames));
    };
    auto* object = Create("Crate");
    host = object->AddComponent<Host>();
    object->AddComponent<Probe>(events, "P", hooks);

    engine::Destroy(object);
    RunFrames(10);
    EXPECT_EQ(calls, 0);
    // CountFrames counts on entry, so zero means that the routine started on a dying component did
    // not even take its first step.
    EXPECT_EQ(frames, 0);
}

TEST_F(DestroyTest, NothingLeaksWhenObjectsAreDestroyedDuringTheRun) {
    const std::size_t liveBefore = engine::Object::LiveCount();
    for (int i = 0; i < 5; ++i) {
        auto* parent = Create("Parent");
        parent->AddComponent<Probe>(events, "P");
        Create("Child", parent)->AddComponent<Host>();
        // The delays run from 0 to 0.2 seconds, so the parents go in different frames, the last
        // one around frame 12 of the 30.
        engine::Destroy(parent, i * 0.05);
    }
    RunFrames(30);
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore);
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

// Scene changes made by OnDestroy handlers while the end of the frame takes objects apart.

TEST_F(DestroyTest, AnObjectDestroyedEarlierInTheSameFrameStaysUsableFromALaterOnDestroy) {
    auto* first = Create("First");
    Ref<GameObject> firstRef(first);
    // Held outside the hook so that the test can check the new object after the frames have run.
    Ref<GameObject> spawned;
    ProbeHooks hooks;
    hooks.onDestroy = [&] {
        // The first object is gone only once the frame is over; until then its scene is still its scene.
        ASSERT_TRUE(firstRef);
        spawned = firstRef->GetScene().CreateObject("Coin");
        spawned->AddComponent<Probe>(events, "Coin");
    };
    auto* second = Create("Second");
    second->AddComponent<Probe>(events, "S", hooks);

    engine::Destroy(first);
    engine::Destroy(second);
    // The coin is created at the end of the first frame, after that frame's updates, so its first
    // Update comes in the second.
    RunFrames(2);
    ASSERT_TRUE(spawned);
    // Only the coin is left; both destroyed objects have gone from the scene's roots.
    EXPECT_EQ(GetScene().Roots().size(), 1u);
    EXPECT_THAT(events, Contains("Coin.Update"));
}

TEST_F(DestroyTest, AChildMovedOutOfADyingParentByItsOnDestroyGoesWithTheParent) {
    auto* parent = Create("Body");
    auto* weapon = Create("Spear", parent);
    weapon->AddComponent<Probe>(events, "W");
    Ref<GameObject> weaponRef(weapon);
    ProbeHooks hooks;
    // Detaching does not rescue the child: the destroy already covers everything that was under
    // the parent when it began.
    hooks.onDestroy = [&] { weapon->SetParent(nullptr); };
    parent->AddComponent<Probe>(events, "B", hooks);

    engine::Destroy(parent);
    RunFrames(1);
    EXPECT_FALSE(weaponRef);
    EXPECT_THAT(GetScene().Roots(), IsEmpty());
    EXPECT_THAT(events, Contains("W.OnDestroy"));
    // One more frame gives any leftover pointer to the freed objects a chance to be used.
    RunFrames(1);
}

TEST_F(DestroyTest, AChildAddedToADyingParentByItsOnDestroyDoesNotOutliveIt) {
    auto* parent = Create("Body");
    Ref<GameObject> added;
    ProbeHooks hooks;
    // The child joins after the destruction of its parent has begun, so it was not part of the
    // subtree when the destroy was requested.
    hooks.onDestroy = [&] { added = GetScene().CreateObject("Smoke", parent); };
    parent->AddComponent<Probe>(events, "B", hooks);

    engine::Destroy(parent);
    RunFrames(1);
    // Either it went with its parent, or it was left as a root of its own; never under a freed parent.
    if (added) {
        EXPECT_EQ(added->Parent(), nullptr);
        // With no parent its world position is its own local one, which was never set and so is
        // still zero.
        EXPECT_EQ(added->GetTransform().Position(), engine::Vec3());
    }
    RunFrames(1);
}

TEST_F(DestroyTest, AComponentAddedToADyingObjectIsNeverUpdated) {
    // Destroyed first, so the hook adds one component to an object destroyed earlier in the frame
    // and one to the object whose OnDestroy is running.
    auto* earlier = Create("Earlier");
    auto* object = Create("Body");
    ProbeHooks hooks;
    hooks.onDestroy = [&] {
        object->AddComponent<Probe>(events, "Late");
        earlier->AddComponent<Probe>(events, "Later");
    };
    object->AddComponent<Probe>(events, "B", hooks);

    engine::Destroy(earlier);
    engine::Destroy(object);
    RunFrames(3);
    EXPECT_THAT(events, Not(Contains("Late.Update")));
    EXPECT_THAT(events, Not(Contains("Later.Update")));
    // The late components must not keep their objects alive either.
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

} // namespace
