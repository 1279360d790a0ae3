/*
 * Checks when tweens move and finish: eases, delays, game time against real time, delayed calls
 * and loops. Most tests use MoveX, whose linear ease makes x equal to the percentage of the
 * duration that has passed, and which adds to a shared completion counter. They step to one frame
 * before the expected end, check that nothing has completed, then run one more frame. With 1/60 s
 * a frame, 0.5 s is 30 frames unless the time scale says otherwise.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

namespace {

class TweenTimingTest : public tweentest::TweenFixture {
protected:
    // A linear move of x from 0 to 100 over 0.5 s, counting completions.
    Tween MoveX(GameObject* object, double duration = 0.5) {
        return Tweens::DoMove(object, {100, 0, 0}, duration).SetEase(Ease::Linear).OnComplete([this] {
            ++completed;
        });
    }

    // Shared by every tween MoveX starts in a test, so with two of them it is a sum.
    int completed = 0;
};

} // namespace

// OutQuad at half time is 1 - (1 - 0.5)² = 0.75; a linear ease would give 50.
TEST_F(TweenTimingTest, TheDefaultEaseIsOutQuad) {
    GameObject* object = Create("Mover");
    Tweens::DoMove(object, {100, 0, 0}, 0.5);
    RunFrames(15);
    EXPECT_NEAR(X(object), 75, 1e-3);
}

// InQuad at half time is 0.5² = 0.25. OutBack passes 1 before it settles, so values beyond the
// target must not be clamped, yet the last frame still lands on exactly 100.
TEST_F(TweenTimingTest, TheEaseShapesTheProgress) {
    GameObject* inQuad = Create("InQuad");
    GameObject* outBack = Create("OutBack");
    Tweens::DoMove(inQuad, {100, 0, 0}, 0.5).SetEase(Ease::InQuad);
    Tweens::DoMove(outBack, {100, 0, 0}, 0.5).SetEase(Ease::OutBack);
    RunFrames(15);
    EXPECT_NEAR(X(inQuad), 25, 1e-3);
    EXPECT_NEAR(X(outBack), 108.76975, 1e-3) << "Back overshoots the end on its way";
    RunFrames(15);
    EXPECT_EQ(X(outBack), 100);
}

// The delay covers 15 frames. The object is moved to 50 at frame 10, so the tween runs from 50 to
// 100 and stands at 75 after half its duration. It ends at frame 15 + 30 = 45, and the steps stop
// at 44 to show that it is not early.
TEST_F(TweenTimingTest, ADelayWaitsAndTheStartIsReadWhenItIsOver) {
    GameObject* object = Create("Mover");
    MoveX(object).SetDelay(0.25);
    RunFrames(10);
    EXPECT_EQ(X(object), 0);
    EXPECT_TRUE(Tweens::IsTweening(object)) << "a waiting tween counts as tweening";
    object->GetTransform().SetPosition({50, 0, 0});
    RunFrames(5);
    EXPECT_EQ(X(object), 50) << "started, at progress 0";
    RunFrames(15);
    EXPECT_NEAR(X(object), 75, 1e-3) << "from where it was when the delay ended";
    RunFrames(14);
    EXPECT_EQ(completed, 0);
    RunFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(X(object), 100);
}

TEST_F(TweenTimingTest, TimeScaleZeroHoldsGameTimeTweens) {
    GameObject* object = Create("Mover");
    MoveX(object);
    RunFrames(15);
    const float halfway = X(object);
    SetTimeScale(0);
    RunFrames(120);
    EXPECT_EQ(X(object), halfway);
    EXPECT_TRUE(Tweens::IsTweening(object));
    SetTimeScale(1);
    RunFrames(15);
    EXPECT_EQ(X(object), 100);
    EXPECT_EQ(completed, 1);
}

// Thirty frames at 0.7 are 0.35 s of game time, 70% of the way. Frame 43 goes a little past 0.5 s,
// and x must still be exactly 100.
TEST_F(TweenTimingTest, SlowMotionStretchesGameTimeTweens) {
    GameObject* object = Create("Mover");
    MoveX(object);
    SetTimeScale(0.7f);
    RunFrames(30);
    EXPECT_NEAR(X(object), 70, 1e-3);
    // 0.5 s of game time at 0.7 takes 42.9 frames of 1/60 s.
    RunFrames(12);
    EXPECT_EQ(completed, 0);
    RunFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(X(object), 100);
}

// Both tweens count into the same counter, so a total of 1 shows that only the real-time one has
// finished.
TEST_F(TweenTimingTest, RealTimeTweensRunThroughAPause) {
    GameObject* realTime = Create("RealTime");
    GameObject* gameTime = Create("GameTime");
    MoveX(realTime).SetRealTime();
    MoveX(gameTime);
    SetTimeScale(0);
    RunFrames(15);
    EXPECT_NEAR(X(realTime), 50, 1e-3);
    RunFrames(15);
    EXPECT_EQ(X(realTime), 100);
    EXPECT_EQ(X(gameTime), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Tweens::IsTweening(gameTime));
}

TEST_F(TweenTimingTest, RealTimeTweensIgnoreSlowMotion) {
    GameObject* object = Create("Mover");
    MoveX(object).SetRealTime();
    SetTimeScale(0.5f);
    RunFrames(30);
    EXPECT_EQ(X(object), 100);
    EXPECT_EQ(completed, 1);
}

// Both calls are one frame short of their time when the game is paused. The next frame moves only
// the real clock and fires the real-time call; the game-time call fires on the first frame after
// the pause.
TEST_F(TweenTimingTest, DelayedCallsWaitOnTheirClock) {
    int gameCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(0.5, [&gameCalls] { ++gameCalls; });
    Tweens::DelayedCall(0.5, [&realCalls] { ++realCalls; }).SetRealTime();
    RunFrames(29);
    EXPECT_EQ(gameCalls + realCalls, 0);
    SetTimeScale(0);
    RunFrames(1);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    SetTimeScale(1);
    RunFrames(1);
    EXPECT_EQ(gameCalls, 1);
    RunFrames(60);
    EXPECT_EQ(gameCalls + realCalls, 2) << "each calls back once";
}

TEST_F(TweenTimingTest, RestartLoopsReplayFromTheStart) {
    GameObject* object = Create("Mover");
    MoveX(object).SetLoops(3, LoopType::Restart);
    RunFrames(45);
    EXPECT_NEAR(X(object), 50, 1e-3) << "halfway through the second round";
    RunFrames(44);
    EXPECT_EQ(completed, 0);
    RunFrames(1);
    EXPECT_EQ(completed, 1) << "one completion after the last round";
    EXPECT_EQ(X(object), 100);
}

// An even number of rounds ends back at the start, an odd number at the target. Frame 36 is 6
// frames into the second round, so x has come back by 20 to 80.
TEST_F(TweenTimingTest, YoyoLoopsPlayEveryOtherRoundBackwards) {
    struct Case {
        int loops;
        float end;
    };
    for (Case c : {Case{2, 0}, Case{3, 100}}) {
        SCOPED_TRACE(c.loops);
        GameObject* object = Create("Mover");
        completed = 0;
        MoveX(object).SetLoops(c.loops, LoopType::Yoyo);
        RunFrames(36);
        EXPECT_NEAR(X(object), 80, 1e-3) << "on the way back";
        // Together with the 36 frames above this stops one frame before the end: 36 + 23 = 59 of
        // 60 for two loops, 36 + 53 = 89 of 90 for three.
        RunFrames(30 * c.loops - 37);
        EXPECT_EQ(completed, 0);
        RunFrames(1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(X(object), c.end);
    }
}

// Frame 36 mirrors frame 24, where OutQuad gives 1 - (1 - 0.8)² = 0.96. Easing the way back afresh
// would have covered 36% of it by then and left x at 64.
TEST_F(TweenTimingTest, YoyoPlaysTheEaseBackwards) {
    GameObject* object = Create("Mover");
    Tweens::DoMove(object, {100, 0, 0}, 0.5).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    RunFrames(36);
    EXPECT_NEAR(X(object), 96, 1e-3) << "0.1 s into the way back it is where it was 0.1 s before the turn";
}

// 615 frames are 20 full rounds and half of another, hence 50. Killing with completion is the one
// way this tween completes: it jumps to the end value and calls back once.
TEST_F(TweenTimingTest, EndlessLoopsNeverComplete) {
    GameObject* object = Create("Light");
    MoveX(object).SetLoops(-1);
    RunFrames(615);
    EXPECT_NEAR(X(object), 50, 1e-2);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Tweens::IsTweening(object));
    Tweens::Kill(object, true);
    EXPECT_EQ(X(object), 100);
    EXPECT_EQ(completed, 1);
}
