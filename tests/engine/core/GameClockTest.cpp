/*
 * Checks how a clock turns raw frame lengths into game time, which follows the time scale, and
 * real time, which does not. The plain tests feed BeginFrame directly and read the totals; the
 * last one runs whole engine frames and reads the clock from inside Update. FrameTime is a
 * sixtieth of a second, so 60 frames make one second.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameClock.h"
#include "tests/engine/core/EngineFixture.h"

using engine::GameClock;
using enginetest::FrameTime;

namespace {

// For the accumulated times; the deltas of single frames are compared at 1e-7 instead, which
// leaves room for float rounding.
constexpr double Tolerance = 1e-9;

void RunFrames(GameClock& clock, int count, double delta = FrameTime) {
    for (int i = 0; i < count; ++i) {
        clock.BeginFrame(delta);
    }
}

TEST(GameClockTest, FramesAdvanceGameAndRealTime) {
    GameClock clock;
    EXPECT_EQ(clock.FrameCount(), 0u);
    RunFrames(clock, 3);
    EXPECT_EQ(clock.FrameCount(), 3u);
    EXPECT_NEAR(clock.DeltaTime(), FrameTime, 1e-7);
    EXPECT_NEAR(clock.UnscaledDeltaTime(), FrameTime, 1e-7);
    EXPECT_NEAR(clock.Time(), 3 * FrameTime, Tolerance);
    EXPECT_NEAR(clock.RealTime(), 3 * FrameTime, Tolerance);
}

TEST(GameClockTest, TimeScaleZeroPausesGameTimeButNotRealTime) {
    GameClock clock;
    RunFrames(clock, 6);
    clock.SetTimeScale(0);
    RunFrames(clock, 60);
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_NEAR(clock.UnscaledDeltaTime(), FrameTime, 1e-7);
    // 6 frames make 0.1 s. The 60 frames at scale zero add nothing here but a full second to real
    // time, giving 1.1.
    EXPECT_NEAR(clock.Time(), 0.1, Tolerance);
    EXPECT_NEAR(clock.RealTime(), 1.1, Tolerance);
    EXPECT_EQ(clock.FrameCount(), 66u);
}

TEST(GameClockTest, TimeScaleStretchesGameTimeFromTheMomentItIsSet) {
    GameClock clock;
    clock.BeginFrame(FrameTime);
    clock.SetTimeScale(0.5f);
    EXPECT_NEAR(clock.DeltaTime(), FrameTime / 2, 1e-7) << "the current frame's delta changes at once";
    RunFrames(clock, 60);
    // The first frame was counted at full length before the scale changed; the next 60 add half of
    // one second.
    EXPECT_NEAR(clock.Time(), FrameTime + 0.5, 1e-6);
    EXPECT_NEAR(clock.RealTime(), 61 * FrameTime, Tolerance);
}

TEST(GameClockTest, InvalidTimeScalesAreIgnored) {
    GameClock clock;
    clock.SetTimeScale(0.25f);
    clock.SetTimeScale(-1);
    clock.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    clock.SetTimeScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(clock.TimeScale(), 0.25f);
}

TEST(GameClockTest, AStallCountsAsTheLongestFrameAndBadDeltasAsNone) {
    GameClock clock;
    clock.BeginFrame(2.5);
    EXPECT_NEAR(clock.DeltaTime(), GameClock::MaxDeltaTime, 1e-7);
    EXPECT_NEAR(clock.RealTime(), GameClock::MaxDeltaTime, Tolerance);
    // A bad delta still counts as a frame, so the count reaches 3 while the time stays put.
    clock.BeginFrame(-1);
    clock.BeginFrame(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_NEAR(clock.Time(), GameClock::MaxDeltaTime, Tolerance);
    EXPECT_EQ(clock.FrameCount(), 3u);
}

class EngineClockTest : public enginetest::EngineFixture {};

TEST_F(EngineClockTest, UpdateSeesTheFrameItRunsIn) {
    std::vector<std::uint64_t> frames;
    std::vector<float> deltas;
    enginetest::ProbeHooks hooks;
    hooks.update = [&] {
        frames.push_back(engine::Clock().FrameCount());
        deltas.push_back(engine::Clock().DeltaTime());
    };
    Create("Ticker")->AddComponent<enginetest::Probe>(events, "T", hooks);
    RunFrames(2);
    // Set between frames, so it applies to the third: its delta is 0, yet Update still runs and
    // sees frame 3.
    GetClock().SetTimeScale(0);
    RunFrames(1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_NEAR(deltas[0], FrameTime, 1e-7);
    EXPECT_EQ(deltas[2], 0.0f);
}

} // namespace
