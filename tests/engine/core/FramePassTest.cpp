/*
 * Pins down the order of Start, Update and LateUpdate within a frame, and how it holds while
 * components are switched, added or destroyed. Components append "<label>.<callback>" strings to
 * one events vector, and the tests run frames and compare it with an expected sequence. The
 * sequences show starts first, then updates, then late updates, with components in creation order.
 * Parameterised tests repeat a scenario for classes with different callbacks and for several ways
 * of switching a component off. Setup itself records Awake and OnEnable, so many tests clear
 * events just before the frame they check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::GameObject;
using enginetest::EngineFixture;
using enginetest::Host;
using enginetest::Probe;
using enginetest::ProbeHooks;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// Components with only some of the per-frame callbacks, each noting "<label>.<callback>".
class Noting : public engine::Component {
public:
    // The vector is held by pointer, so it has to outlive the component.
    Noting(std::vector<std::string>& events, std::string label)
        : _events(&events), _label(std::move(label)) {}

protected:
    void Note(const char* callback) { _events->push_back(_label + "." + callback); }

private:
    std::vector<std::string>* _events;
    std::string _label;
};

class UpdateOnly : public Noting {
public:
    using Noting::Noting;
    void Update() override { Note("Update"); }
};

class LateUpdateOnly : public Noting {
public:
    using Noting::Noting;
    void LateUpdate() override { Note("LateUpdate"); }
};

// Inherits its Update from the class above it.
class DerivedUpdater : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};

long Count(const std::vector<std::string>& events, const std::string& event) {
    return std::count(events.begin(), events.end(), event);
}

class FramePassTest : public EngineFixture {};

// The two numbers are calls per frame, which the test multiplies by its frame count. A zero
// matters as much as a one: it says the class must not record that callback at all.
struct PartialCase {
    const char* name;
    std::function<void(GameObject&, std::vector<std::string>&)> add;
    long updates;
    long lateUpdates;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the struct would show up as raw bytes.
void PrintTo(const PartialCase& c, std::ostream* out) {
    *out << c.name;
}

class PartialCallbacksTest : public FramePassTest, public testing::WithParamInterface<PartialCase> {};

// Components without callbacks, before and after, so that dropping them from the passes is exercised around
// the one under test.
TEST_P(PartialCallbacksTest, EachClassGetsTheCallbacksItHasEveryFrame) {
    const PartialCase& c = GetParam();
    constexpr int Frames = 4;
    Create("Before")->AddComponent<Host>();
    auto* object = Create("Subject");
    object->AddComponent<Host>();
    c.add(*object, events);
    Create("After")->AddComponent<Host>();

    RunFrames(Frames);
    // Over 4 frames the "Inherited" case expects 1 * 4 = 4 updates and 0 * 4 = 0 late updates, so
    // an override found in a base class must count like the class's own.
    EXPECT_EQ(Count(events, "S.Update"), c.updates * Frames);
    EXPECT_EQ(Count(events, "S.LateUpdate"), c.lateUpdates * Frames);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, PartialCallbacksTest,
    testing::Values(PartialCase{"UpdateOnly",
                                [](GameObject& o, auto& e) { o.AddComponent<UpdateOnly>(e, "S"); }, 1, 0},
                    PartialCase{"LateUpdateOnly",
                                [](GameObject& o, auto& e) { o.AddComponent<LateUpdateOnly>(e, "S"); }, 0, 1},
                    PartialCase{"Inherited",
                                [](GameObject& o, auto& e) { o.AddComponent<DerivedUpdater>(e, "S"); }, 1, 0},
                    PartialCase{"Both", [](GameObject& o, auto& e) { o.AddComponent<Probe>(e, "S"); }, 1, 1}),
    [](const testing::TestParamInfo<PartialCase>& info) { return std::string(info.param.name); });

// The ways a component stops and resumes being active and enabled.
struct SwitchCase {
    const char* name;
    // Each way receives the parent, the object and the component but acts on just one of them,
    // which lets one test body serve for all of them.
    std::function<void(GameObject& parent, GameObject& object, Probe& probe, bool on)> set;
};
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

const SwitchCase SwitchWays[] = {
    {"Disabled", [](GameObject&, GameObject&, Probe& p, bool on) { p.SetEnabled(on); }},
    {"ObjectInactive", [](GameObject&, GameObject& o, Probe&, bool on) { o.SetActive(on); }},
    {"ParentInactive", [](GameObject& parent, GameObject&, Probe&, bool on) { parent.SetActive(on); }},
};

std::string SwitchName(const testing::TestParamInfo<SwitchCase>& info) {
    return info.param.name;
}

class SwitchTest : public FramePassTest, public testing::WithParamInterface<SwitchCase> {
protected:
    // "S" on Parent/Subject, switched off before it ever starts; its Awake, if any, is left out of events.
    void MakeSubject() {
        parent = Create("Parent");
        object = Create("Subject", parent);
        probe = object->AddComponent<Probe>(events, "S");
        // AddComponent on an active object has already run Awake and OnEnable, and this switch
        // adds OnDisable. No frame has run yet, so Start is still owed when the component comes
        // back.
        Switch(false);
        events.clear();
    }
    void Switch(bool on) { GetParam().set(*parent, *object, *probe, on); }
    void SwitchOn() { Switch(true); }
    // Works on a copy, so events itself keeps its Awake entry.
    std::vector<std::string> EventsBesidesAwake() const {
        std::vector<std::string> rest = events;
        std::erase(rest, "S.Awake");
        return rest;
    }

    // Switch dereferences these pointers, so a test must fill them, through MakeSubject or by
    // hand, before it or a hook switches anything.
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    Probe* probe = nullptr;
};

// While it is off, components without callbacks leave the passes around it; it must keep its place.
TEST_P(SwitchTest, ComesBackToUpdatesWithoutASecondStart) {
    parent = Create("Parent");
    object = Create("Subject", parent);
    Create("Quiet")->AddComponent<Host>();
    probe = object->AddComponent<Probe>(events, "S");
    Create("Other")->AddComponent<UpdateOnly>(events, "O");
    RunFrames(1);

    Switch(false);
    Create("Newer")->AddComponent<Host>();
    RunFrames(3);
    // Drops the first frame, the OnDisable and the three frames in which only O was updated, so
    // the list below starts with the switch back on.
    events.clear();
    SwitchOn();
    RunFrames(2);
    // There is no S.Start here, since it ran in the very first frame. S.Update still comes before
    // O.Update because S was created first, however long it was off.
    EXPECT_THAT(events, ElementsAre("S.OnEnable", "S.Update", "O.Update", "S.LateUpdate", "S.Update",
                                    "O.Update", "S.LateUpdate"));
}

TEST_P(SwitchTest, SwitchedOnBetweenFramesItStartsOnTheNextOne) {
    MakeSubject();
    RunFrames(3);
    EXPECT_THAT(events, IsEmpty());

    SwitchOn();
    RunFrames(1);
    EXPECT_THAT(EventsBesidesAwake(), ElementsAre("S.OnEnable", "S.Start", "S.Update", "S.LateUpdate"));
}

// Switched on by the Start of a newer component, after the start pass went past it.
TEST_P(SwitchTest, SwitchedOnBehindTheStartPassItStartsOnTheNextFrame) {
    MakeSubject();
    ProbeHooks hooks;
    hooks.start = [&] { SwitchOn(); };
    Create("Switch")->AddComponent<Probe>(events, "Sw", hooks);
    RunFrames(1);
    // S.OnEnable happened inside Sw.Start during the frame just run, so it is cleared here and the
    // next frame opens with S.Start.
    events.clear();

    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("S.Start", "S.Update", "Sw.Update", "S.LateUpdate", "Sw.LateUpdate"));
}

// Switched on by the Start of an older component: the start pass has yet to reach it.
TEST_P(SwitchTest, SwitchedOnAheadOfTheStartPassItStartsInTheSameFrame) {
    ProbeHooks hooks;
    // The hook may be set up before the subject exists: it reads the pointers only when Start
    // runs, and by then MakeSubject has filled them.
    hooks.start = [&] { SwitchOn(); };
    Create("Switch")->AddComponent<Probe>(events, "Sw", hooks);
    // Creating the subject after "Switch" is what puts it ahead of the start pass. Its clear also
    // removes the Awake and OnEnable of "Switch".
    MakeSubject();

    RunFrames(1);
    EXPECT_THAT(EventsBesidesAwake(), ElementsAre("Sw.Start", "S.OnEnable", "S.Start", "Sw.Update",
                                                  "S.Update", "Sw.LateUpdate", "S.LateUpdate"));
}

// Switched on during Update, in its place among the older and newer components from the next frame on.
TEST_P(SwitchTest, SwitchedOnDuringUpdateItStartsOnTheNextFrameInItsPlace) {
    Create("Older")->AddComponent<UpdateOnly>(events, "Old");
    MakeSubject();
    ProbeHooks hooks;
    // This runs in every frame, but from the second one on the subject is already on, and
    // switching it on again must add no second OnEnable.
    hooks.update = [&] { SwitchOn(); };
    Create("Switch")->AddComponent<Probe>(events, "Sw", hooks);
    // Needed although MakeSubject clears too: "Switch" was added after that and has recorded its
    // own Awake and OnEnable.
    events.clear();
    RunFrames(1);
    // S.OnEnable appears at once, inside Sw.Update, but S gets neither Update nor LateUpdate in
    // this frame because it has not started.
    EXPECT_THAT(EventsBesidesAwake(),
                ElementsAre("Sw.Start", "Old.Update", "Sw.Update", "S.OnEnable", "Sw.LateUpdate"));
    events.clear();

    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("S.Start", "Old.Update", "S.Update", "Sw.Update", "S.LateUpdate",
                                    "Sw.LateUpdate"));
}

// The five tests run once for each of the three ways, 15 runs in all, and the way's name ends the
// test name, as in "/ParentInactive".
INSTANTIATE_TEST_SUITE_P(Ways, SwitchTest, testing::ValuesIn(SwitchWays), SwitchName);

TEST_F(FramePassTest, AnOlderComponentThatStartsLaterStillRunsInCreationOrder) {
    auto* waiting = Create("Waiting");
    waiting->SetActive(false);
    waiting->AddComponent<Probe>(events, "Old");
    Create("Middle")->AddComponent<Probe>(events, "Mid");
    Create("Young")->AddComponent<Probe>(events, "New");
    RunFrames(2);

    // Activation runs Old's Awake and OnEnable right here, and the clear that follows removes
    // them, so the expected list begins with Old.Start.
    waiting->SetActive(true);
    events.clear();
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("Old.Start", "Old.Update", "Mid.Update", "New.Update", "Old.LateUpdate",
                                    "Mid.LateUpdate", "New.LateUpdate"));
}

TEST_F(FramePassTest, AComponentCreatedInAnotherOnesStartStartsAndUpdatesInTheSameFrame) {
    auto* object = Create("Spawner");
    ProbeHooks hooks;
    // B.Awake and B.OnEnable run inside A.Start. The start pass then goes on to B before the first
    // Update, so B misses nothing of this frame.
    hooks.start = [&] { Create("Spawned")->AddComponent<Probe>(events, "B"); };
    object->AddComponent<Probe>(events, "A", hooks);
    events.clear();

    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("A.Start", "B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update",
                                    "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(FramePassTest, AComponentDestroyedBeforeItEverStartedIsNeverCalled) {
    auto* waiting = Create("Waiting");
    waiting->SetActive(false);
    auto* probe = waiting->AddComponent<Probe>(events, "Gone");
    // The object was inactive when the component was added, so not even Awake has run, and its
    // destruction must stay silent too.
    engine::Destroy(probe);
    // The end of this frame carries out the destroy, so probe must not be used after it.
    RunFrames(1);

    // Starting others and activating the object must not reach the freed component.
    Create("Later")->AddComponent<Probe>(events, "L");
    waiting->SetActive(true);
    RunFrames(2);
    EXPECT_THAT(events, Not(testing::Contains(testing::StartsWith("Gone."))));
    EXPECT_EQ(Count(events, "L.Update"), 2);
}

TEST_F(FramePassTest, ADestroyedComponentLeavesThePassesAndTheOthersKeepTheirOrder) {
    ProbeHooks hooks;
    // Declared before the hook, which captures it by reference and so sees the pointer assigned
    // further down, once "Second" exists.
    Probe* victim = nullptr;
    hooks.update = [&] {
        if (victim != nullptr) {
            engine::Destroy(victim->GetGameObjectOrNull());
            // The hook runs again in later frames, when the component has been freed. Clearing the
            // pointer keeps the destroy to the first frame.
            victim = nullptr;
        }
    };
    Create("First")->AddComponent<Probe>(events, "A", hooks);
    victim = Create("Second")->AddComponent<Probe>(events, "B");
    Create("Third")->AddComponent<UpdateOnly>(events, "C");
    RunFrames(1);
    EXPECT_EQ(Count(events, "B.LateUpdate"), 1) << "a destroy waits for the end of the frame";
    events.clear();

    RunFrames(2);
    EXPECT_THAT(events,
                ElementsAre("A.Update", "C.Update", "A.LateUpdate", "A.Update", "C.Update", "A.LateUpdate"));
}

} // namespace
