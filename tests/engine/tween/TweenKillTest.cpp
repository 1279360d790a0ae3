/*
 * Checks how tweens end early and what their callbacks may do meanwhile: kills by target or by
 * handle, with or without completing, destroyed targets, tweens started or killed from inside
 * callbacks, and callbacks that throw. Each test starts tweens, advances a number of frames and
 * then compares the object's values with counters raised by the callbacks. Durations translate to
 * frames at 60 per second, so the usual 0.5 s move takes 30 frames and covers 100/30 units in
 * each.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;
using tweentest::FadeProbe;

namespace {

class TweenKillTest : public tweentest::TweenFixture {
protected:
    // A linear move of x from 0 to 100 over 0.5 s that counts its completions and updates.
    Tween MoveX(GameObject* object, int& completions, int* updates = nullptr) {
        Tween tween =
            Tweens::DoMove(object, {100, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete([&completions] {
                ++completions;
            });
        if (updates != nullptr) {
            // The handle refers to the running tween, so a callback added through this local
            // variable is still in place after the handle is returned.
            tween.OnUpdate([updates] { ++*updates; });
        }
        return tween;
    }
};

} // namespace

TEST_F(TweenKillTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    GameObject* object = Create("Mover");
    int completions = 0;
    MoveX(object, completions);
    // 15 of 30 frames, so x stands at 50.
    RunFrames(15);
    Tweens::Kill(object);
    EXPECT_FALSE(Tweens::IsTweening(object));
    // Runs well past the point where the move would have ended, so a tween that was only paused
    // would be noticed.
    RunFrames(30);
    EXPECT_NEAR(X(object), 50, 1e-3);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenKillTest, KillWithCompletingJumpsToTheEndAndCallsBack) {
    GameObject* object = Create("Mover");
    int completions = 0;
    MoveX(object, completions);
    Tweens::DoScale(object, 3.0f, 0.5);
    RunFrames(15);
    // Completes every tween of the object, the scale as well as the move, and sets the end values
    // exactly instead of approaching them.
    Tweens::Kill(object, true);
    EXPECT_EQ(X(object), 100);
    EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(3, 3, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(object));
    RunFrames(30);
    // Still 1: the completed tween is gone and does not finish a second time at its natural end.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKillTest, CompletingATweenStillInItsDelayStartsItFirst) {
    GameObject* object = Create("Mover", {10, 0, 0});
    int completions = 0;
    // A relative target depends on the position at the start of the tween, which is not yet known
    // during the delay. Completing has to fix that start first: 10 + 5 = 15.
    Tweens::DoMove(object, {5, 0, 0}, 0.5).SetRelative().SetDelay(1).OnComplete([&completions] {
        ++completions;
    });
    // 10 frames of a 60-frame delay, so the move has not begun.
    RunFrames(10);
    Tweens::Kill(object, true);
    EXPECT_EQ(X(object), 15);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKillTest, KillOnlyStopsTheTargetsOwnTweens) {
    GameObject* killed = Create("Killed");
    GameObject* other = Create("Other");
    // A child of the killed object. Its tween has its own target and must go on, even though it
    // moves along with its parent.
    GameObject* child = Create("Child", {}, killed);
    int killedDone = 0;
    int otherDone = 0;
    int childDone = 0;
    MoveX(killed, killedDone);
    MoveX(other, otherDone);
    MoveX(child, childDone);
    EXPECT_EQ(Tweens::Count(), 3u);
    RunFrames(5);
    Tweens::Kill(killed);
    // Down by exactly one, at once and without waiting for a frame.
    EXPECT_EQ(Tweens::Count(), 2u);
    RunFrames(30);
    EXPECT_EQ(killedDone, 0);
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(childDone, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenKillTest, KillOneTweenByItsHandle) {
    GameObject* object = Create("Mover");
    int moveDone = 0;
    Tween move = MoveX(object, moveDone);
    Tween scale = Tweens::DoScale(object, 2.0f, 0.5);
    RunFrames(5);
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(scale.IsActive());
    // Read after the kill and compared exactly below, since x must not move by even one more step.
    const float stoppedAt = X(object);
    RunFrames(30);
    EXPECT_EQ(X(object), stoppedAt);
    EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(moveDone, 0);
    // The scale ran its full 0.5 s within 35 frames, so a handle also turns inactive on normal
    // completion.
    EXPECT_FALSE(scale.IsActive()) << "finished";
    // A dead handle, like an empty one, does nothing.
    move.SetDelay(1).OnComplete([&moveDone] { ++moveDone; }).Kill(true);
    Tween().SetEase(Ease::InBack).Kill(true);
    EXPECT_EQ(moveDone, 0);
}

TEST_F(TweenKillTest, ADestroyedObjectEndsItsTweensSilently) {
    GameObject* object = Create("Doomed");
    int completions = 0;
    int updates = 0;
    Tween tween = MoveX(object, completions, &updates);
    RunFrames(10);
    engine::Destroy(object);
    RunFrames(1);
    // Sampled one frame after the call, because destruction takes effect during a frame and the
    // tween might still be updated in it. From then on the count must stand still.
    const int updatesAtDestroy = updates;
    RunFrames(40);
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::Count(), 0u);
    // Asking a dead tween to complete must not run its callback late.
    tween.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenKillTest, ADestroyedComponentEndsItsFadesAndValueTweens) {
    GameObject* object = Create("Label");
    auto* probe = object->AddComponent<FadeProbe>();
    auto* values = object->AddComponent<FadeProbe>();
    int fadeDone = 0;
    int valueWrites = 0;
    Tweens::DoFade(probe, 0, 0.5).OnComplete([&fadeDone] { ++fadeDone; });
    // The setter reaches into the component: it must never run once the component is gone.
    Tweens::FromTo(values, 0.0f, 1.0f, 0.5, [values, &valueWrites](float v) {
        values->alpha = v;
        ++valueWrites;
    });
    RunFrames(10);
    engine::Destroy(probe);
    engine::Destroy(values);
    RunFrames(1);
    // As with destroyed objects, the baseline is taken after the frame in which the destruction
    // happens.
    const int writesAtDestroy = valueWrites;
    RunFrames(40);
    EXPECT_EQ(valueWrites, writesAtDestroy);
    EXPECT_EQ(fadeDone, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_FALSE(Tweens::IsTweening(object)) << "the object itself had no tweens";
}

TEST_F(TweenKillTest, ATweenKilledByAnEarlierCallbackNeverRunsAgain) {
    GameObject* first = Create("First");
    GameObject* second = Create("Second");
    int firstDone = 0;
    int secondDone = 0;
    int secondUpdates = 0;
    int firstUpdates = 0;
    MoveX(first, firstDone).OnUpdate([&] {
        // Tweens are updated in the order they were started. In frame 5 this kills the second
        // tween before its turn, while the manager is in the middle of its pass, so the second one
        // has had 4 updates.
        if (++firstUpdates == 5) {
            Tweens::Kill(second);
        }
    });
    MoveX(second, secondDone, &secondUpdates);
    RunFrames(40);
    EXPECT_EQ(secondUpdates, 4) << "killed in frame 5 before its own turn";
    EXPECT_EQ(secondDone, 0);
    EXPECT_EQ(firstDone, 1);
}

TEST_F(TweenKillTest, ATweenMayKillItselfFromItsOwnCallback) {
    GameObject* object = Create("Mover");
    int completions = 0;
    int updates = 0;
    Tween tween = MoveX(object, completions);
    // Holds its own copy of the handle, which stays usable after the tween it refers to is gone.
    tween.OnUpdate([&updates, tween]() mutable {
        if (++updates == 3) {
            tween.Kill();
        }
    });
    RunFrames(40);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 0);
    // Three frames of 100/30 units make 10: the value is written before the callback runs, so the
    // third step still counts.
    EXPECT_NEAR(X(object), 10, 1e-3);
}

TEST_F(TweenKillTest, ACompletionMayStartTheNextTweenOnTheSameObject) {
    GameObject* button = Create("Button");
    button->GetTransform().SetLocalScale({0, 0, 0});
    int secondDone = 0;
    Tweens::DoScale(button, 1.2f, 0.3).OnComplete([button, &secondDone] {
        Tweens::DoScale(button, 1.0f, 0.3).OnComplete([&secondDone] { ++secondDone; });
    });
    // 0.3 s is 18 frames, so the first tween completes in the last of these and its callback
    // starts the second.
    RunFrames(18);
    // The follow-up has not moved yet; it gets its first step in the next frame and so needs the
    // full 18 frames that follow.
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.2f, 1e-6);
    EXPECT_TRUE(Tweens::IsTweening(button)) << "the follow-up is running";
    RunFrames(18);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenKillTest, CompletingFromACallbackCompletesEachTweenOnce) {
    GameObject* object = Create("Mover");
    int moveDone = 0;
    int scaleDone = 0;
    Tweens::DoScale(object, 2.0f, 1.0).OnComplete([&scaleDone] { ++scaleDone; });
    Tweens::DoMove(object, {100, 0, 0}, 0.2).OnComplete([object, &moveDone] {
        ++moveDone;
        // Runs in frame 12, while the move is still completing. The move must not be completed
        // again from here, or the callback would call itself without end. The scale is finished
        // early.
        Tweens::Kill(object, true);
    });
    // Reaches the scale's natural end at frame 60, where a second completion would show.
    RunFrames(60);
    EXPECT_EQ(moveDone, 1);
    EXPECT_EQ(scaleDone, 1);
    EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

// The camera-shake pattern: stop whatever runs on the object, then start again at once.
TEST_F(TweenKillTest, ATweenStartedByACompletionDuringKillSurvivesIt) {
    GameObject* object = Create("Mover");
    int restarted = 0;
    Tweens::DoMove(object, {100, 0, 0}, 0.5).OnComplete([object, &restarted] {
        // Starts a tween on the very object that is being killed.
        Tweens::DoMove(object, {0, 0, 0}, 0.5).OnComplete([&restarted] { ++restarted; });
    });
    RunFrames(5);
    // Covers only the tweens present when it is called. If it also took the new one, the object
    // would jump straight back to 0.
    Tweens::Kill(object, true);
    EXPECT_EQ(X(object), 100);
    EXPECT_TRUE(Tweens::IsTweening(object));
    RunFrames(30);
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(X(object), 0);
}

TEST_F(TweenKillTest, AnExceptionFromACallbackIsReportedAndTheTickGoesOn) {
    GameObject* thrower = Create("Thrower");
    GameObject* next = Create("Next");
    const int errorsBefore = engine::ErrorReporter::ErrorCount();
    int nextDone = 0;
    Tweens::DoMove(thrower, {10, 0, 0}, 0.1).OnComplete([] { throw std::runtime_error("boom at the end"); });
    Tweens::DoMove(next, {10, 0, 0}, 0.1).OnComplete([&nextDone] { ++nextDone; });
    // 0.1 s is 6 frames, so both tweens complete in the last of these.
    RunFrames(6);
    EXPECT_EQ(engine::ErrorReporter::ErrorCount(), errorsBefore + 1);
    EXPECT_NE(engine::Log::Recent().find("boom at the end"), std::string::npos);
    // The report names the target object, which makes a faulty callback traceable.
    EXPECT_NE(engine::Log::Recent().find("Thrower"), std::string::npos);
    EXPECT_EQ(nextDone, 1) << "the tween after the faulty one ran in the same frame";
    // The end value was in place before the callback threw.
    EXPECT_EQ(X(thrower), 10);
}

TEST_F(TweenKillTest, ATweenWhoseUpdateThrowsStillRunsItsCourse) {
    GameObject* object = Create("Mover");
    const int errorsBefore = engine::ErrorReporter::ErrorCount();
    int completions = 0;
    Tweens::DoMove(object, {100, 0, 0}, 0.1)
        .OnUpdate([] { throw std::runtime_error("every frame"); })
        .OnComplete([&completions] { ++completions; });
    RunFrames(10);
    // One error for each of the 6 frames of the tween, including the last. A throwing update
    // neither removes the tween nor keeps its completion from running.
    EXPECT_EQ(engine::ErrorReporter::ErrorCount(), errorsBefore + 6);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(X(object), 100);
}

TEST_F(TweenKillTest, UnderStrictModeAFaultFailsTheFrameAndTweensGoOnAfterwards) {
    GameObject* thrower = Create("Thrower");
    GameObject* mover = Create("Mover");
    int completions = 0;
    Tweens::DoMove(thrower, {10, 0, 0}, 0.1).OnComplete([] { throw std::runtime_error("strict boom"); });
    MoveX(mover, completions);
    // Under strict mode a reported fault leaves RunFrames as an exception.
    engine::ErrorReporter::SetStrict(true);
    EXPECT_THROW(RunFrames(6), engine::StrictModeError);
    // Reset before more frames run. EXPECT_THROW does not leave the test when it fails, so this
    // line is reached either way.
    engine::ErrorReporter::SetStrict(false);
    // The move needs 30 frames. Even if the failed frame gave it no turn, 5 + 30 are enough.
    RunFrames(30);
    EXPECT_EQ(completions, 1) << "the manager still ticks after a failed frame";
    EXPECT_EQ(X(mover), 100);
}
