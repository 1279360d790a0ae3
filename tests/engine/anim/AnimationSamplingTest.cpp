/*
 * Checks what an animator writes to the objects it drives. Curves are first sampled alone; the
 * other tests build a small rig, give its root a controller and run frames, then read transforms,
 * active flags and the face's sprite. At sixty frames a second and speed 1, a frame count divided
 * by 60 is the clip time, from which the expected values follow. The sprite lookup is set up for
 * each test and cleared after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationSpriteSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "tests/engine/anim/AnimFixture.h"

using animtest::AddStateOf;
using animtest::AnimFixture;
using animtest::LogContains;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationSpriteSource;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::KeyInterpolation;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using engine::VectorSprite;

namespace {

// A rig with an upper body, an arm on it, a face with a sprite renderer and a held weapon; the animator is
// on the root.
class AnimationSamplingTest : public AnimFixture {
protected:
    AnimationSamplingTest() {
        rig = Create("Rig");
        upper = Create("Upper", rig);
        arm = Create("Arm", upper);
        face = Create("Face", rig);
        weapon = Create("Weapon", arm);
        faceRenderer = face->AddComponent<SpriteRenderer>();
        // A depth other than 0, so a test can tell whether animating x and y leaves z alone.
        arm->GetTransform().SetLocalPosition({0, 0, 7});
        AnimationSpriteSource::Set([this](std::string_view name) -> std::shared_ptr<const VectorSprite> {
            auto it = sprites.find(std::string(name));
            return it != sprites.end() ? it->second : nullptr;
        });
    }
    // The installed lookup points into this object and must be gone before the sprite map is.
    ~AnimationSamplingTest() override { AnimationSpriteSource::Clear(); }

    // Puts the clip into a controller as its one state, so it starts playing without a trigger or
    // an entry being named.
    Animator* Play(AnimationClip clip, bool loop = false) {
        AnimatorController controller;
        AddStateOf(controller, std::move(clip), loop);
        return Animate(rig, std::move(controller));
    }

    GameObject* rig;
    GameObject* upper;
    GameObject* arm;
    GameObject* face;
    GameObject* weapon;
    SpriteRenderer* faceRenderer;
    std::map<std::string, std::shared_ptr<const VectorSprite>> sprites{
        {"FaceNormal", std::make_shared<VectorSprite>("FaceNormal")},
        {"FaceHit", std::make_shared<VectorSprite>("FaceHit")},
    };
};

} // namespace

TEST(AnimationCurveTest, SamplesHoldTheEndsInterpolateBetweenAndStepWhereAsked) {
    AnimationCurve<float> curve{{0.5f, 10}, {1.5f, 30, KeyInterpolation::Step}, {2.5f, 50}};
    struct Case {
        float time;
        float value;
    };
    // A key's mode covers the stretch after it: 1 s lies halfway from 10 to 30 and gives 20, while
    // 2.4 s still gives 30 because the key at 1.5 s steps. Times before the first key or after the
    // last take that key's value.
    for (const Case c : {Case{0, 10}, Case{0.5f, 10}, Case{1, 20}, Case{1.5f, 30}, Case{2.4f, 30},
                         Case{2.5f, 50}, Case{9, 50}}) {
        EXPECT_FLOAT_EQ(curve.Sample(c.time), c.value) << "at " << c.time;
    }
    AnimationCurve<float> jump{{0, 0}, {1, 5}, {1, 100}, {2, 100}};
    EXPECT_FLOAT_EQ(jump.Sample(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(jump.Sample(1), 100) << "two keys at one time make a jump to the later one";
    // 1.5 is earlier than the last key, at 2. The next call uses a time that is in order, so that
    // only its NaN value can be refused.
    EXPECT_THROW(jump.AddKey(1.5f, 0), engine::AnimationDataError) << "keys go in time order";
    EXPECT_THROW(jump.AddKey(3, std::numeric_limits<float>::quiet_NaN()), engine::AnimationDataError);
}

TEST_F(AnimationSamplingTest, PositionRotationAndScaleFollowTheirCurvesOnTheChildrenByPath) {
    AnimationClip clip("Throw");
    clip.AnimatePosition("Upper/Arm", {{0, {0, 0}}, {1, {10, -20}}});
    clip.AnimateRotation("Upper", {{0, -30}, {1, 30}});
    clip.AnimateScale("", {{0, {1, 1}}, {1, {2, 3}}});
    Play(std::move(clip));
    // 0.25 s of one-second tracks: x is 2.5, y is -5, the turn is -30 + 0.25 * 60 = -15 degrees,
    // and the scale is 1.25 by 1.5.
    RunFrames(15);
    EXPECT_NEAR(arm->GetTransform().LocalPosition().x, 2.5, 1e-3);
    EXPECT_NEAR(arm->GetTransform().LocalPosition().y, -5, 1e-3);
    EXPECT_EQ(arm->GetTransform().LocalPosition().z, 7) << "depth is not animated";
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 345, 1e-3) << "-15 degrees, read back in [0, 360)";
    EXPECT_NEAR(rig->GetTransform().LocalScale().x, 1.25, 1e-4);
    EXPECT_NEAR(rig->GetTransform().LocalScale().y, 1.5, 1e-4);
    RunFrames(45);
    EXPECT_EQ(arm->GetTransform().LocalPosition().x, 10) << "held at the end";
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 30, 1e-4);
}

TEST_F(AnimationSamplingTest, StepKeysHoldTheirValueUntilTheNextKey) {
    AnimationClip clip("Blink");
    AnimationCurve<Vec2> curve;
    curve.AddKey(0, {0, 0}, KeyInterpolation::Step).AddKey(0.5f, {40, 40});
    clip.AnimatePosition("Upper", std::move(curve));
    Play(std::move(clip));
    // 29 frames end at 0.483 s, still before the second key; the thirtieth reaches 0.5 s and must
    // switch at once.
    RunFrames(29);
    EXPECT_EQ(upper->GetTransform().LocalPosition().x, 0);
    RunFrames(1);
    EXPECT_EQ(upper->GetTransform().LocalPosition().x, 40);
}

TEST_F(AnimationSamplingTest, ActiveFlagsAndSpritesSwitchAtTheirKeys) {
    AnimationClip clip("Hit");
    clip.AnimateActive("Upper/Arm/Weapon", {{0, false}, {0.15f, true}});
    clip.AnimateSprite("Face", {{0, "FaceHit"}, {0.5f, "FaceNormal"}});
    Play(std::move(clip));
    RunFrames(1);
    EXPECT_FALSE(weapon->ActiveSelf());
    EXPECT_EQ(faceRenderer->Sprite(), sprites["FaceHit"]);
    RunFrames(11);
    EXPECT_TRUE(weapon->ActiveSelf()) << "an inactive target is still found and switched back on";
    EXPECT_EQ(faceRenderer->Sprite(), sprites["FaceHit"]);
    RunFrames(18);
    EXPECT_EQ(faceRenderer->Sprite(), sprites["FaceNormal"]);
}

TEST_F(AnimationSamplingTest, AStateThatEndsInAFrameLeavesItsLastPoseForTheNext) {
    AnimatorController controller;
    AnimationClip throwClip("Throw");
    throwClip.AnimatePosition("Upper/Arm", {{0, {0, 0}}, {0.5f, {30, 60}}});
    throwClip.AnimateActive("Upper/Arm/Weapon", {{0, true}, {0.5f, false}});
    AddStateOf(controller, std::move(throwClip), false);
    AnimationClip idle("Idle");
    idle.AnimateRotation("Upper", {{0, 0}, {1, 10}});
    AddStateOf(controller, std::move(idle), true);
    controller.AddTransition(engine::AnimatorTransition::Between("Throw", "Idle").WithExitTime(1));
    Animator* animator = Animate(rig, std::move(controller));
    animator->SetSpeed(24); // 0.4 s a frame
    // The first frame leaves the throw at 0.4 s. The second carries it past its end at 0.5 s with
    // 0.3 s left, in which Idle turns 3 degrees. Idle has no track for the arm or the weapon, so
    // the throw's last pose must be written before the switch or it would be lost.
    RunFrames(2);
    ASSERT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(arm->GetTransform().LocalPosition().x, 30) << "the throw's end pose, not its pose at 0.4 s";
    EXPECT_FALSE(weapon->ActiveSelf());
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 3, 1e-3);
}

TEST_F(AnimationSamplingTest, PathsAreResolvedOnceUntilRebind) {
    AnimationClip clip("Aim");
    clip.AnimateRotation("Upper", {{0, 0}, {1, 60}});
    Animator* animator = Play(std::move(clip), true);
    RunFrames(6);
    ASSERT_NEAR(upper->GetTransform().LocalEulerZ(), 6, 1e-3);

    // The bound object keeps being animated under a new name; a new object at the path is not.
    upper->SetName("Torso");
    GameObject* newcomer = Create("Upper", rig);
    RunFrames(6);
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 12, 1e-3);
    EXPECT_EQ(newcomer->GetTransform().LocalEulerZ(), 0);

    // Paths are looked up again, so the newcomer is found and the renamed object stays at 12. The
    // clip goes on to 0.3 s, giving 18 degrees; a restart would give 6.
    animator->Rebind();
    RunFrames(6);
    EXPECT_NEAR(newcomer->GetTransform().LocalEulerZ(), 18, 1e-3);
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 12, 1e-3);
}

TEST_F(AnimationSamplingTest, MissingTargetsAndSpritesAreWarnedAboutAndLeftOut) {
    AnimationClip clip("Broken");
    // One working track stands among three that cannot work: no such child, no renderer on the
    // target, and no such sprite. Each must warn without stopping the rest.
    clip.AnimateRotation("Upper/Leg", {{0, 0}, {1, 60}});
    clip.AnimateRotation("Upper", {{0, 0}, {1, 60}});
    clip.AnimateSprite("Upper", {{0, "FaceHit"}});
    clip.AnimateSprite("Face", {{0, "FaceAngry"}});
    Play(std::move(clip));
    RunFrames(6);
    EXPECT_TRUE(LogContains("no object at path 'Upper/Leg'"));
    EXPECT_TRUE(LogContains("'Upper' has no sprite renderer"));
    EXPECT_TRUE(LogContains("no sprite named 'FaceAngry'"));
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 6, 1e-3) << "the other tracks play";
    EXPECT_EQ(faceRenderer->Sprite(), nullptr);
}

TEST_F(AnimationSamplingTest, ADestroyedTargetIsSkipped) {
    AnimationClip clip("Aim");
    clip.AnimateRotation("Upper/Arm", {{0, 0}, {1, 60}});
    clip.AnimateRotation("Upper", {{0, 0}, {1, 60}});
    Play(std::move(clip), true);
    RunFrames(1);
    // Destroyed only after the first frame has bound the path, so the animator holds a target that
    // goes away. Its track comes first, and the one after it must still reach 7 degrees after 7
    // frames.
    engine::Destroy(arm);
    RunFrames(6);
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 7, 1e-3);
}
