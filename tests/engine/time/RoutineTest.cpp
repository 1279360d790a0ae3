/*
 * Checks when coroutine routines run, wait, nest, stop and fail, by comparing the frame numbers at
 * which their bodies executed. Small coroutines write those numbers, or labels joined to them,
 * through pointers into vectors local to each test; the test starts them on a Host or Probe
 * component, advances time with RunFrames and compares the whole list. A number missing from a
 * list means a frame in which the routine did not run, and a repeated one would mean it ran twice.
 * Frame 0 stands for code that ran inside StartRoutine, before the first RunFrames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Routine.h"
#include "tests/engine/core/EngineFixture.h"

using engine::Routine;
using engine::RoutineHandle;
using enginetest::EngineFixture;
using enginetest::Host;
using enginetest::LogContains;
using enginetest::Probe;
using enginetest::ProbeHooks;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Frames = std::vector<std::uint64_t>;

std::uint64_t Now() {
    return engine::Clock().FrameCount();
}

// Routines take what they touch as parameters: a coroutine keeps copies of its parameters, not of a
// lambda's captures.
Routine WaitGameSeconds(double seconds, Frames* ended) {
    co_await engine::WaitForSeconds{seconds};
    ended->push_back(Now());
}

Routine WaitRealSeconds(double seconds, Frames* ended) {
    co_await engine::WaitForRealSeconds{seconds};
    ended->push_back(Now());
}

Routine EveryFrame(Frames* seen) {
    // The loop has no exit, so such a routine ends only from outside: by a stop call, or with its
    // component or object. That makes its list a record of exactly how long it was kept alive.
    while (true) {
        seen->push_back(Now());
        co_await engine::NextFrame{};
    }
}

// Finishes without waiting, which covers awaiting a nested routine that is already done when
// control comes back. The label is taken by value so that the coroutine owns its text.
Routine Mark(std::vector<std::string>* log, std::string label) {
    log->push_back(label + "@" + std::to_string(Now()));
    co_return;
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start@" + std::to_string(Now()));
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    log->push_back("inner end@" + std::to_string(Now()));
}

Routine Middle(std::vector<std::string>* log) {
    log->push_back("middle start@" + std::to_string(Now()));
    // Awaiting a Routine starts it within the same frame and holds this body back until the nested
    // one has finished.
    co_await Inner(log);
    co_await Mark(log, "middle mark");
    log->push_back("middle end@" + std::to_string(Now()));
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start@" + std::to_string(Now()));
    co_await Middle(log);
    log->push_back("outer end@" + std::to_string(Now()));
    co_await engine::NextFrame{};
    log->push_back("outer after@" + std::to_string(Now()));
}

class RoutineTest : public EngineFixture {
protected:
    // Each call makes a new object, so two hosts in a test share no routines. The name matters
    // only where a test looks for it in the log.
    Host* MakeHost(const char* name = "Host") { return Create(name)->AddComponent<Host>(); }
};

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
    Frames seen;
    MakeHost()->StartRoutine(EveryFrame(&seen));
    // The 0 is there before any frame has run: StartRoutine itself executes the body up to its
    // first co_await.
    EXPECT_THAT(seen, ElementsAre(0u));
    RunFrames(3);
    EXPECT_THAT(seen, ElementsAre(0u, 1u, 2u, 3u));
}

TEST_F(RoutineTest, AOneSecondWaitAtSixtyFramesPerSecondEndsOnTheSixtiethFrameAfterItsStart) {
    Host* host = MakeHost();
    Frames fromStart;
    Frames fromUpdate;
    host->StartRoutine(WaitGameSeconds(1.0, &fromStart));
    ProbeHooks hooks;
    hooks.update = [&] {
        // The hook runs in every Update, so the exact comparison is what makes it start a single
        // routine, in the middle of a frame instead of between two frames.
        if (Now() == 10) {
            host->StartRoutine(WaitGameSeconds(1.0, &fromUpdate));
        }
    };
    Create("Starter")->AddComponent<Probe>(events, "S", hooks);

    // 59 frames are one short of 60 * 1/60 s, so this catches a wait that ends a frame early.
    RunFrames(59);
    EXPECT_THAT(fromStart, IsEmpty());
    RunFrames(20);
    EXPECT_THAT(fromStart, ElementsAre(60u));
    // Started during frame 10 and ended in frame 70: the frame in which a wait begins does not
    // count towards it, otherwise this would be 69.
    EXPECT_THAT(fromUpdate, ElementsAre(70u));
}

// A wait of no length still gives up control once, so a loop around such a wait cannot spin within
// a single frame.
TEST_F(RoutineTest, AZeroWaitStillLastsUntilTheNextFrame) {
    Frames ended;
    MakeHost()->StartRoutine(WaitGameSeconds(0, &ended));
    EXPECT_THAT(ended, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(ended, ElementsAre(1u));
}

TEST_F(RoutineTest, WhilePausedAGameTimeWaitNeverEndsButARealTimeWaitDoes) {
    Host* host = MakeHost();
    Frames game;
    Frames real;
    GetClock().SetTimeScale(0);
    host->StartRoutine(WaitGameSeconds(1.0, &game));
    host->StartRoutine(WaitRealSeconds(1.0, &real));
    // Ten seconds of real time pass while game time stands still. The real-time wait ends in frame
    // 60 as usual.
    RunFrames(600);
    EXPECT_THAT(game, IsEmpty());
    EXPECT_THAT(real, ElementsAre(60u));

    GetClock().SetTimeScale(1);
    RunFrames(60);
    // 600 paused frames plus the full 60 frames of one second: the pause contributed nothing to
    // the wait.
    EXPECT_THAT(game, ElementsAre(660u));
}

TEST_F(RoutineTest, UnderTimeScaleSevenTenthsAOneSecondWaitTakesAboutOnePointFourThreeRealSeconds) {
    GetClock().SetTimeScale(0.7f);
    Frames ended;
    MakeHost()->StartRoutine(WaitGameSeconds(1.0, &ended));
    RunFrames(120);
    // 1 / 0.7 = 1.4286 s; at 1/60 s a frame the wait is over in frame 86 (85.7 rounded up).
    ASSERT_THAT(ended, ElementsAre(86u));
}

// NextFrame counts frames and not game time, so a time scale of 0 does not hold it back.
TEST_F(RoutineTest, NextFrameResumesOncePerFrameEvenWhilePaused) {
    Frames seen;
    GetClock().SetTimeScale(0);
    MakeHost()->StartRoutine(EveryFrame(&seen));
    RunFrames(2);
    EXPECT_THAT(seen, ElementsAre(0u, 1u, 2u));
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileResumeInTheFrameTheirConditionChanges) {
    bool open = false;
    bool busy = true;
    ProbeHooks hooks;
    hooks.update = [&] {
        // Both flags latch: open stays true from frame 5 on, and busy stays false from frame 8 on.
        // The routines therefore cannot miss the change, and a late resume would show up as a
        // larger number.
        open = open || Now() == 5;
        busy = busy && Now() != 8;
    };
    Host* host = MakeHost();
    host->GetGameObject().AddComponent<Probe>(events, "Switch", hooks);
    Frames untilEnded;
    Frames whileEnded;
    // The lambda object is gone once the call expression ends, while the coroutine lives on. It
    // therefore captures nothing and gets its pointers as parameters. The inner condition may
    // capture flag, because the awaited object is kept in the coroutine frame during the wait.
    host->StartRoutine([](bool* flag, Frames* ended) -> Routine {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        ended->push_back(Now());
    }(&open, &untilEnded));
    host->StartRoutine([](bool* flag, Frames* ended) -> Routine {
        co_await engine::WaitWhile{[flag] { return *flag; }};
        ended->push_back(Now());
    }(&busy, &whileEnded));

    RunFrames(10);
    // Routines run after Update, so they see the change in the frame it is made.
    EXPECT_THAT(untilEnded, ElementsAre(5u));
    EXPECT_THAT(whileEnded, ElementsAre(8u));
}

TEST_F(RoutineTest, AConditionAlreadyMetStillWaitsUntilTheNextFrame) {
    Frames ended;
    MakeHost()->StartRoutine([](Frames* out) -> Routine {
        co_await engine::WaitUntil{[] { return true; }};
        out->push_back(Now());
    }(&ended));
    // A condition that holds from the start does not let the body run on inside StartRoutine; the
    // earliest resume is in frame 1.
    EXPECT_THAT(ended, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(ended, ElementsAre(1u));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheOuterOneGoesOn) {
    std::vector<std::string> log;
    MakeHost()->StartRoutine(Outer(&log));
    EXPECT_THAT(log, ElementsAre("outer start@0", "middle start@0", "inner start@0"));
    RunFrames(4);
    // Inner waits twice from frame 0 and so ends in frame 2. Everything up to "outer end" follows
    // in that same frame, because neither returning from a nested routine nor starting one that
    // does not wait costs a frame. Only Outer's own NextFrame moves the last entry to frame 3.
    EXPECT_THAT(log, ElementsAre("outer start@0", "middle start@0", "inner start@0", "inner end@2",
                                 "middle mark@2", "middle end@2", "outer end@2", "outer after@3"));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    Host* host = MakeHost();
    Frames stopped;
    Frames kept;
    RoutineHandle handle = host->StartRoutine(EveryFrame(&stopped));
    host->StartRoutine(EveryFrame(&kept));
    RunFrames(2);
    EXPECT_TRUE(Eng().Routines().IsRunning(handle));

    host->StopRoutine(handle);
    // The handle goes stale at once, without waiting for the next frame.
    EXPECT_FALSE(Eng().Routines().IsRunning(handle));
    RunFrames(2);
    EXPECT_THAT(stopped, ElementsAre(0u, 1u, 2u));
    // The second routine sits on the same host, so this shows that the stop went by handle and not
    // by owner.
    EXPECT_THAT(kept, ElementsAre(0u, 1u, 2u, 3u, 4u));
}

TEST_F(RoutineTest, StopRoutineOnANestedRoutineEndsTheWholeChain) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    RoutineHandle handle = host->StartRoutine(Outer(&log));
    RunFrames(1);
    // The handle was given out for Outer, but the coroutine actually suspended here is Inner, two
    // levels down. Stopping must take all three, or Inner would wake in frame 2 and carry the
    // chain on.
    host->StopRoutine(handle);
    RunFrames(5);
    EXPECT_THAT(log, ElementsAre("outer start@0", "middle start@0", "inner start@0"));
    EXPECT_EQ(Eng().Routines().Count(), 0u);
}

// Stops every routine of its host from inside itself, then tries to go on.
Routine StopAllFromInside(Host* host, std::vector<std::string>* log) {
    co_await engine::NextFrame{};
    // The call returns to a body that is still executing, so the coroutine cannot be torn down on
    // the spot. The next line still runs, and the routine ends when it reaches the following
    // co_await.
    host->StopAllRoutines();
    log->push_back("after stop@" + std::to_string(Now()));
    co_await engine::NextFrame{};
    log->push_back("resumed@" + std::to_string(Now()));
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutineEndsItAtItsNextWait) {
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    std::vector<std::string> log;
    Frames sibling;
    Frames otherHost;
    host->StartRoutine(StopAllFromInside(host, &log));
    host->StartRoutine(EveryFrame(&sibling));
    // Belongs to another host and must be left alone by the stop.
    other->StartRoutine(EveryFrame(&otherHost));
    RunFrames(4);

    EXPECT_THAT(log, ElementsAre("after stop@1"));
    // Routines take their turns in the order they were started, so the stop made by the first one
    // reaches the second before it runs in frame 1.
    EXPECT_THAT(sibling, ElementsAre(0u)) << "the sibling is stopped before its turn in frame 1";
    EXPECT_THAT(otherHost, ElementsAre(0u, 1u, 2u, 3u, 4u));
    EXPECT_EQ(Eng().Routines().CountFor(*host), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideANestedRoutineEndsTheChain) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    host->StartRoutine([](Host* h, std::vector<std::string>* out) -> Routine {
        // The stop comes from the innermost body. As that body does not get past its next wait,
        // the outer one must not be resumed as though the nested routine had finished.
        co_await StopAllFromInside(h, out);
        out->push_back("outer resumed@" + std::to_string(Now()));
    }(host, &log));
    RunFrames(4);
    EXPECT_THAT(log, ElementsAre("after stop@1"));
}

TEST_F(RoutineTest, ARoutineStartedFromARoutineRunsAtOnceAndThenOncePerFrame) {
    Host* host = MakeHost();
    Frames inner;
    host->StartRoutine([](Host* h, Frames* out) -> Routine {
        co_await engine::NextFrame{};
        h->StartRoutine(EveryFrame(out));
    }(host, &inner));
    RunFrames(3);
    // The new routine logs 1 from inside StartRoutine and is not given a second turn in that
    // frame. If the running pass over the routines also picked it up, the list would begin 1, 1.
    EXPECT_THAT(inner, ElementsAre(1u, 2u, 3u));
}

TEST_F(RoutineTest, RoutinesDieWithTheirComponentAndWithTheirObject) {
    Host* byComponent = MakeHost("A");
    Host* byObject = MakeHost("B");
    Frames a;
    Frames b;
    byComponent->StartRoutine(EveryFrame(&a));
    byObject->StartRoutine(EveryFrame(&b));
    // Destruction requested between frames takes effect during the next one, and the routines
    // still get their turn in it. Hence both lists reach 1 and then stop.
    engine::Destroy(byComponent);
    engine::Destroy(&byObject->GetGameObject());
    RunFrames(3);
    EXPECT_THAT(a, ElementsAre(0u, 1u));
    EXPECT_THAT(b, ElementsAre(0u, 1u));
    EXPECT_EQ(Eng().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectOrAParentStopsItsRoutinesForGood) {
    auto* parent = Create("Parent");
    Host* onParent = parent->AddComponent<Host>();
    Host* onChild = Create("Child", parent)->AddComponent<Host>();
    Frames p;
    Frames c;
    onParent->StartRoutine(EveryFrame(&p));
    onChild->StartRoutine(EveryFrame(&c));
    RunFrames(1);

    parent->SetActive(false);
    RunFrames(2);
    parent->SetActive(true);
    RunFrames(2);
    EXPECT_THAT(p, ElementsAre(0u, 1u));
    // The child was switched off only through its parent, yet it loses its routine as well. Frames
    // 2 to 5 are absent from both lists: switching back on does not bring a stopped routine back.
    EXPECT_THAT(c, ElementsAre(0u, 1u));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectDoesNotResume) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    host->StartRoutine([](Host* h, std::vector<std::string>* out) -> Routine {
        co_await engine::NextFrame{};
        // As with stopping from inside, the running body carries on to its next wait and ends
        // there, so the line after this one is still logged.
        h->GetGameObject().SetActive(false);
        out->push_back("switched off@" + std::to_string(Now()));
        co_await engine::NextFrame{};
        out->push_back("resumed@" + std::to_string(Now()));
    }(host, &log));
    RunFrames(2);
    // Reactivating gives the old routine a chance to wake up, which is what the final check rules
    // out.
    host->GetGameObject().SetActive(true);
    RunFrames(2);
    EXPECT_THAT(log, ElementsAre("switched off@1"));
}

TEST_F(RoutineTest, StartingARoutineOnAnInactiveObjectIsRefused) {
    auto* parent = Create("Parent");
    Host* host = Create("Sleeper", parent)->AddComponent<Host>();
    // Only the parent is switched off; the refusal has to look at the whole hierarchy and not just
    // at the object's own flag.
    parent->SetActive(false);
    Frames seen;
    RoutineHandle handle = host->StartRoutine(EveryFrame(&seen));
    RunFrames(2);
    // A refused start hands back a default-constructed handle, which callers can test for. The
    // body has not run at all, not even the part before its first wait.
    EXPECT_EQ(handle, RoutineHandle{});
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_TRUE(LogContains("routine not started: 'Sleeper' is inactive"));
}

TEST_F(RoutineTest, AnExceptionInANestedRoutineEndsItsChainAndIsReported) {
    Host* host = MakeHost("Juggler");
    std::vector<std::string> log;
    Frames other;
    host->StartRoutine([](std::vector<std::string>* out) -> Routine {
        co_await [](std::vector<std::string>* inner) -> Routine {
            inner->push_back("inner");
            co_await engine::NextFrame{};
            // Thrown in frame 1, after a resume by the scheduler, so no caller of StartRoutine is
            // left on the stack to catch it.
            throw std::runtime_error("dropped a ball");
        }(out);
        out->push_back("outer resumed");
    }(&log));
    host->StartRoutine(EveryFrame(&other));
    RunFrames(3);
    EXPECT_THAT(log, ElementsAre("inner"));
    EXPECT_TRUE(LogContains("on object 'Juggler': dropped a ball"));
    // Started after the faulty routine and still served in frame 1: one failure does not cut the
    // pass short for the others.
    EXPECT_THAT(other, ElementsAre(0u, 1u, 2u, 3u));
}

TEST_F(RoutineTest, AConditionThatThrowsEndsItsRoutineAndIsReportedOnce) {
    Host* host = MakeHost("Watcher");
    Frames other;
    host->StartRoutine([]() -> Routine {
        co_await engine::WaitUntil{[]() -> bool { throw std::runtime_error("lost sight"); }};
    }());
    host->StartRoutine(EveryFrame(&other));
    // Clears the count after both starts, so that it covers just the five frames below.
    engine::ErrorReporter::ResetCount();
    RunFrames(5);
    // One error over five frames shows that the failed condition is not asked again.
    EXPECT_EQ(engine::ErrorReporter::ErrorCount(), 1);
    EXPECT_TRUE(LogContains("on object 'Watcher': lost sight"));
    EXPECT_EQ(Eng().Routines().CountFor(*host), 1u);
    EXPECT_THAT(other, ElementsAre(0u, 1u, 2u, 3u, 4u, 5u));
}

TEST_F(RoutineTest, AConditionThatStopsTheRoutinesOfItsHostEndsThemWithoutResuming) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    Frames sibling;
    host->StartRoutine([](Host* h, std::vector<std::string>* out) -> Routine {
        // The condition ends its own routine and then reports success. The stop has to win over
        // the true result, or the body would resume after being stopped.
        co_await engine::WaitUntil{[h] {
            h->StopAllRoutines();
            return true;
        }};
        out->push_back("resumed");
    }(host, &log));
    host->StartRoutine(EveryFrame(&sibling));
    RunFrames(3);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(sibling, ElementsAre(0u));
    EXPECT_EQ(Eng().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopAllAndStartAFreshOne) {
    Host* host = MakeHost();
    Frames fresh;
    std::vector<std::string> log;
    host->StartRoutine([](Host* h, Frames* out, std::vector<std::string>* trace) -> Routine {
        co_await engine::NextFrame{};
        // Only routines that exist at this moment are stopped. The one started on the next line is
        // on the same host and must survive, although the caller is already marked to end.
        h->StopAllRoutines();
        h->StartRoutine(EveryFrame(out));
        co_await engine::NextFrame{};
        trace->push_back("old one resumed");
    }(host, &fresh, &log));
    RunFrames(3);
    EXPECT_THAT(fresh, ElementsAre(1u, 2u, 3u));
    EXPECT_THAT(log, IsEmpty());
    // Just the fresh routine is left; the old one was dropped at its second wait.
    EXPECT_EQ(Eng().Routines().CountFor(*host), 1u);
}

TEST_F(RoutineTest, ARoutineStartedInOnEnableRestartsWithEachActivation) {
    Frames seen;
    Probe* probe = nullptr;
    ProbeHooks hooks;
    // Captures probe by reference, since it is still null here and gets its value before the
    // object is activated.
    hooks.onEnable = [&] { probe->StartRoutine(EveryFrame(&seen)); };
    auto* object = Create("Blinker");
    // The first OnEnable runs inside AddComponent, before the pointer is known; start inactive instead.
    object->SetActive(false);
    probe = object->AddComponent<Probe>(events, "B", hooks);
    object->SetActive(true);
    RunFrames(2);
    object->SetActive(false);
    RunFrames(2);
    object->SetActive(true);
    RunFrames(1);
    // The first activation gives 0, 1, 2. Frames 3 and 4 pass while the object is inactive, then
    // the second activation logs 4 at once and 5 in the next frame. A revived old routine would
    // add a second 5.
    EXPECT_THAT(seen, ElementsAre(0u, 1u, 2u, 4u, 5u));
    EXPECT_EQ(Eng().Routines().CountFor(*probe), 1u);
}

} // namespace
