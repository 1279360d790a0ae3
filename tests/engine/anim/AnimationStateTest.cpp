/*
 * Checks the playback of skeleton animations: which one is current, what is queued behind it, how
 * a new one is mixed in, and in which order notices go out. Tests advance the state in hand-picked
 * steps, with no engine running, and compare the lines a log collects from it. The expected
 * numbers rest on the shared arm rig, where Idle cycles in 1 s and Swing lasts 0.4 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonFixture.h"
#include "engine/core/Log.h"

namespace {

using skeletontest::ArmRig;
using skeletontest::NoticeLog;
using Lines = std::vector<std::string>;

class AnimationStateTest : public testing::Test {
protected:
    // No mixing by default, so a change of animation is complete at once; the mixing test sets its
    // own time.
    AnimationStateTest() { state.SetDefaultMix(0); }

    // Steps of a sixtieth, like the game's frames.
    void Run(float seconds) {
        // The small slack keeps rounding in the running sum from adding a step: Run(1) makes 60
        // steps, not 61.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
            state.Update(1.0f / 60);
        }
    }

    // Declaration order matters: the state is built from the data and the log from the state.
    std::shared_ptr<const engine::SkeletonData> data = ArmRig();
    engine::AnimationState state{data};
    NoticeLog log{state};
};

TEST_F(AnimationStateTest, QueuedLoopFollowsAOneShotWithEveryNotificationInOrder) {
    state.Play("Start", false);
    state.Queue("Idle", true);
    Run(3.1f);
    EXPECT_EQ(log.lines, (Lines{"start Start", "event Start Hit", "complete Start", "end Start", "start Idle",
                                "event Idle Step", "complete Idle", "event Idle Step", "complete Idle",
                                "event Idle Step"}));
    EXPECT_EQ(state.Current(), "Idle");
}

TEST_F(AnimationStateTest, EntryQueuedAfterALoopStartsWhenTheCycleCompletes) {
    state.Play("Idle", true);
    state.Update(0.5f);
    state.Queue("Swing", false);
    state.Update(0.4f);
    EXPECT_EQ(state.Current(), "Idle") << "the cycle is not over yet";
    // 0.9 s plus 0.2 s passes the cycle's end at 1 s by 0.1 s.
    state.Update(0.2f);
    EXPECT_EQ(state.Current(), "Swing");
    EXPECT_NEAR(state.CurrentTime(), 0.1f, 1e-4f) << "the rest of the update goes to the queued entry";
}

TEST_F(AnimationStateTest, AOneShotWithNothingQueuedHoldsItsEndAndCompletesOnce) {
    state.Play("Start", false);
    Run(2);
    EXPECT_EQ(log.lines, (Lines{"start Start", "event Start Hit", "complete Start"}));
    state.Queue("Idle", true);
    state.Update(0.01f);
    EXPECT_EQ(state.Current(), "Idle") << "a finished one-shot gives way to what is queued after it";
}

TEST_F(AnimationStateTest, PlayReplacesWithAMixAndTheMixedOutEntryFiresNothing) {
    state.SetDefaultMix(0.5f);
    state.Play("Idle", true);
    state.Update(0.3f);
    state.Queue("Start", false);
    state.Play("Swing", false);
    EXPECT_EQ(state.QueuedCount(), 0u) << "play-now drops the queue";
    EXPECT_TRUE(state.IsMixing());
    // Idle passes its "Step" at 0.5 while it is being mixed out.
    state.Update(0.25f);
    EXPECT_EQ(log.lines, (Lines{"start Idle", "end Idle", "start Swing", "event Swing Cast"}));

    engine::Skeleton skeleton(data);
    state.Apply(skeleton);
    // Swing turns 180 degrees in 0.4 s, so alone it would be at 112.5 after 0.25 s.
    const float swingAlone = 0.25f / 0.4f * 180;
    const float rotation = skeleton.FindBone("arm")->Rotation();
    EXPECT_GT(rotation, 0) << "blended toward the new entry";
    EXPECT_LT(rotation, swingAlone) << "still partly the old one";
    // 0.55 s in total is beyond both the 0.5 s mix and Swing's 0.4 s.
    state.Update(0.3f);
    EXPECT_FALSE(state.IsMixing());
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->Rotation(), 180) << "held at its end once mixed in";
}

TEST_F(AnimationStateTest, HandlersPlayFromANotificationWithoutNestedDelivery) {
    int depth = 0;
    int deepest = 0;
    // Counts how deep this handler runs inside itself: a completion delivered while an earlier one
    // is still being handled would raise deepest to 2.
    auto nest = state.Completed.Subscribe([&](const std::string& animation) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (animation == "Start") {
            state.Play("Swing", false);
            EXPECT_EQ(state.Current(), "Swing") << "the change itself is made at once";
        }
        --depth;
    });
    auto queueFromStart = state.Started.Subscribe([&](const std::string& animation) {
        if (animation == "Swing") {
            state.Queue("Idle", true);
        }
    });
    state.Play("Start", false);
    Run(1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(log.lines,
              (Lines{"start Start", "event Start Hit", "complete Start", "end Start", "start Swing",
                     "event Swing Cast", "complete Swing", "end Swing", "start Idle"}));
}

TEST_F(AnimationStateTest, MissingAnimationIsLoggedAndNothingChanges) {
    // Earlier tests may have logged the same words, which would let the search below succeed
    // wrongly.
    engine::Log::ClearRecent();
    state.Play("Idle", true);
    state.Play("Fly", false);
    state.Queue("Fly", true);
    EXPECT_NE(engine::Log::Recent().find("no animation named 'Fly'"), std::string::npos);
    EXPECT_EQ(state.Current(), "Idle");
    EXPECT_EQ(state.QueuedCount(), 0u);
    EXPECT_EQ(log.lines, (Lines{"start Idle"}));
}

TEST_F(AnimationStateTest, ClearEndsTheCurrentEntry) {
    state.Play("Idle", true);
    // The entry is ended without being completed, and the current name becomes empty.
    state.Clear();
    EXPECT_EQ(state.Current(), "");
    EXPECT_EQ(log.lines, (Lines{"start Idle", "end Idle"}));
}

} // namespace
