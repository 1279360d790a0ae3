/*
 * Checks what happens when game code throws from a callback, a routine or a delayed call. Normally
 * the error is logged with the kind of callback, the component type, the object name and the
 * message, and the frame carries on with everything else. In strict mode the same fault leaves the
 * frame as a StrictModeError instead. The first group of tests reads the log and the error count;
 * the parameterised one feeds the same checks with one fault source after another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::ErrorReporter;
using engine::StrictModeError;
using enginetest::EngineFixture;
using enginetest::LogContains;
using enginetest::Probe;
using enginetest::ProbeHooks;
using enginetest::StrictEngineFixture;
using testing::Contains;

namespace {

// Throws in each Update while counting LateUpdate, to show that a component which failed is still
// called later in the same frame and in later ones.
class Faulty : public engine::Component {
public:
    int lateUpdates = 0;
    void Update() override { throw std::runtime_error("spear snapped"); }
    void LateUpdate() override { ++lateUpdates; }
};

// Does nothing until told to throw. It also serves as the owner of faulty routines and delayed
// calls, so that its type name appears in their reports.
class Thrower : public engine::Component {
public:
    bool throwInUpdate = false;
    void Update() override {
        if (throwInUpdate) {
            throw std::runtime_error("boom");
        }
    }
};

// Awaits first, so the exception comes from a resume inside a frame and not from the StartRoutine
// call. Only the pointer to the message is kept, so the text has to outlive the wait, as string
// literals do.
engine::Routine ThrowAfterAFrame(const char* message) {
    co_await engine::NextFrame{};
    throw std::runtime_error(message);
}

// Counts after the await, so the count equals the number of frames that resumed it.
engine::Routine CountResumes(int* count) {
    while (true) {
        co_await engine::NextFrame{};
        ++*count;
    }
}

class ErrorReporterTest : public EngineFixture {
protected:
    // The count is static and not tied to one engine, so errors from earlier tests would otherwise
    // be included.
    void SetUp() override { ErrorReporter::ResetCount(); }
};

TEST_F(ErrorReporterTest, AnExceptionFromUpdateIsLoggedAndTheFrameGoesOn) {
    auto* hero = Create("Hero");
    auto* faulty = hero->AddComponent<Faulty>();
    Create("Bystander")->AddComponent<Probe>(events, "B");
    RunFrames(3);

    EXPECT_TRUE(LogContains("Update of (anonymous namespace)::Faulty on object 'Hero': spear snapped"))
        << engine::Log::Recent();
    // One report per frame: the failing component is neither disabled nor silenced after its first
    // error.
    EXPECT_EQ(ErrorReporter::ErrorCount(), 3);
    EXPECT_EQ(faulty->lateUpdates, 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "B.Update"), 3);
    EXPECT_EQ(GetClock().FrameCount(), 3u);
}

TEST_F(ErrorReporterTest, AnExceptionFromARoutineIsLoggedAndOtherRoutinesGoOn) {
    auto* host = Create("Archer")->AddComponent<Thrower>();
    int frames = 0;
    host->StartRoutine(ThrowAfterAFrame("bowstring cut"));
    host->StartRoutine(CountResumes(&frames));
    RunFrames(4);

    EXPECT_TRUE(LogContains("routine of (anonymous namespace)::Thrower on object 'Archer': bowstring cut"))
        << engine::Log::Recent();
    EXPECT_EQ(ErrorReporter::ErrorCount(), 1);
    EXPECT_EQ(frames, 4);
    // The routine that threw has been dropped; only the counting one is left.
    EXPECT_EQ(Eng().Routines().CountFor(*host), 1u);
}

TEST_F(ErrorReporterTest, AnExceptionFromADelayedCallIsLoggedAndLaterCallsStillRun) {
    auto* host = Create("Trap")->AddComponent<Thrower>();
    bool laterRan = false;
    host->Invoke("Spring", 0.1, [] { throw std::runtime_error("rusty hinge"); });
    // Due in the same frame as Spring but made after it, so it runs only if the exception does not
    // end that round of calls.
    host->Invoke("Reset", 0.1, [&] { laterRan = true; });
    RunFrames(10);

    EXPECT_TRUE(
        LogContains("delayed call Spring of (anonymous namespace)::Thrower on object 'Trap': rusty hinge"))
        << engine::Log::Recent();
    EXPECT_TRUE(laterRan);
}

TEST_F(ErrorReporterTest, AnythingThrownIsReportedEvenIfItIsNoException) {
    ProbeHooks hooks;
    // An int has no message to report, so the log has to fall back to a fixed text.
    hooks.update = [] { throw 42; };
    Create("Odd")->AddComponent<Probe>(events, "O", hooks);
    RunFrames(1);
    EXPECT_TRUE(LogContains("Update of enginetest::Probe on object 'Odd': unknown exception"));
    EXPECT_THAT(events, Contains("O.LateUpdate"));
}

TEST_F(ErrorReporterTest, DereferencingADeadRefIsReportedNotACrash) {
    auto* target = Create("Target");
    engine::Ref<engine::GameObject> ref(target);
    engine::Destroy(target);
    RunFrames(1);
    ProbeHooks hooks;
    // The Ref is already dead here, so the arrow throws inside Update and is reported like any
    // other exception from a callback.
    hooks.update = [&] { ref->SetName("ghost"); };
    Create("Seeker")->AddComponent<Probe>(events, "S", hooks);
    RunFrames(1);

    EXPECT_TRUE(LogContains("on object 'Seeker': dereferenced a Ref"));
    EXPECT_THAT(events, Contains("S.LateUpdate"));
}

// How each kind of callback gets its fault in.
struct FaultSource {
    // Becomes part of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    // Applied between frames, so it must only set the fault up; the throw itself has to happen
    // inside a later frame.
    std::function<void(Thrower&)> arm;
};

// Uses WithParamInterface because the fixture already derives from testing::Test, which
// TestWithParam would bring in a second time.
class StrictModeTest : public StrictEngineFixture, public testing::WithParamInterface<FaultSource> {};

TEST_P(StrictModeTest, AFaultEscapesTheFrameAsAStrictModeError) {
    auto* host = Create("Hero")->AddComponent<Thrower>();
    RunFrames(1);
    GetParam().arm(*host);
    try {
        // Five frames are enough for the slowest source, the delayed call, which is due after
        // three.
        RunFrames(5);
        FAIL() << "the fault did not escape the frame";
    } catch (const StrictModeError& error) {
        // The error has to keep the object, the component type and the original message, whichever
        // source it came from.
        EXPECT_THAT(error.what(), testing::HasSubstr("on object 'Hero'"));
        EXPECT_THAT(error.what(), testing::HasSubstr("Thrower"));
        EXPECT_THAT(error.what(), testing::HasSubstr("boom"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, StrictModeTest,
    testing::Values(FaultSource{"Update", [](Thrower& t) { t.throwInUpdate = true; }},
                    FaultSource{"Routine", [](Thrower& t) { t.StartRoutine(ThrowAfterAFrame("boom")); }},
                    FaultSource{"DelayedCall",
                                [](Thrower& t) {
                                    // 0.05 seconds is three frames of 1/60 second.
                                    t.Invoke("Blow", 0.05, [] { throw std::runtime_error("boom"); });
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
