/*
 * Checks position shakes by recording where an object stands after each frame and measuring its
 * distance from the centre of the shake. The tests cover the strength limit, the fade-out, the
 * number of swings, repeatability from a seed, and where the object is left when a shake ends, is
 * killed or is completed. Shakes draw from the shared random generator, so each test seeds it
 * before starting one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TweenFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Random;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

struct ShakeCase {
    double duration;
    float strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

class ShakeTest : public tweentest::TweenFixture {
protected:
    // World positions after each frame, over the given number of frames.
    std::vector<Vec3> Record(GameObject* object, int frames) {
        // Steps one frame at a time, so index i holds the position after frame i + 1 of the
        // recording.
        std::vector<Vec3> positions;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            positions.push_back(object->GetTransform().Position());
        }
        return positions;
    }

    // Measures in the x-y plane only; a drift in z would not show here and needs its own check.
    static float Offset(Vec3 position, Vec3 centre) { return (position - centre).XY().Length(); }

    // Looks at the half-open index range from up to but not including to, which must not exceed
    // the number of positions.
    static float LargestOffset(const std::vector<Vec3>& positions, Vec3 centre, std::size_t from,
                               std::size_t to) {
        float largest = 0;
        for (std::size_t i = from; i < to; ++i) {
            largest = std::max(largest, Offset(positions[i], centre));
        }
        return largest;
    }
};

} // namespace

TEST_F(ShakeTest, StaysWithinItsStrengthAndEndsWhereItStarted) {
    const ShakeCase cases[] = {
        {0.8, 10, 10, 25, true},   // the big camera shake
        {0.55, 6.5f, 6, 25, true}, // the small one
        {0.5, 20, 30, 180, false}, // more shakes than frames, any direction
        {1.0, 3, 1, 0, false},     // a single swing
    };
    // Seeded once for all cases, so each case continues the random sequence of the one before.
    // Reordering or adding cases changes the later shakes.
    Random::Shared().Seed(7);
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.vibrato);
        const Vec3 start{3, -4, -10};
        GameObject* camera = Create("Camera", start);
        int completions = 0;
        Tweens::DoShakePosition(camera, c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut)
            .OnComplete([&completions] { ++completions; });
        // Rounds instead of truncating, because a product such as 0.55 * 60 may fall just below
        // the whole number and lose the final frame.
        const int frames = static_cast<int>(std::lround(c.duration * 60));
        const std::vector<Vec3> positions = Record(camera, frames);

        // The small relative slack is for float rounding in the length; strength is otherwise a
        // hard limit.
        EXPECT_LE(LargestOffset(positions, start, 0, positions.size()), c.strength * (1 + 1e-5f));
        EXPECT_GE(LargestOffset(positions, start, 0, positions.size()), c.strength * 0.5f) << "it does shake";
        for (const Vec3& p : positions) {
            EXPECT_EQ(p.z, start.z);
        }
        // Compared exactly: a small error left behind by each shake would add up over many of
        // them.
        EXPECT_EQ(positions.back(), start);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(ShakeTest, FadeOutShrinksTheSwingsTowardsTheEnd) {
    Random::Shared().Seed(11);
    const Vec3 start{};
    GameObject* camera = Create("Camera", start);
    // Linear easing spreads the swings evenly over time, so the frame windows below match quarters
    // of the duration.
    Tweens::DoShakePosition(camera, 0.8, 10, 10, 25, true).SetEase(Ease::Linear);
    const std::vector<Vec3> positions = Record(camera, 48);
    // Of 48 frames, the first 12 are the first quarter and indexes 36 to 47 the last. Strength is
    // 10, so the swings must go from above 8 to below 3.5.
    const float early = LargestOffset(positions, start, 0, 12);
    const float late = LargestOffset(positions, start, 36, 48);
    EXPECT_GT(early, 8);
    EXPECT_LT(late, 3.5f);
}

// With no randomness each shake turns exactly round: the swings lie on one line, as many as the vibrato,
// each at full strength without fade-out.
TEST_F(ShakeTest, VibratoIsTheNumberOfSwings) {
    Random::Shared().Seed(5);
    const Vec3 start{100, 200, 0};
    GameObject* object = Create("Object", start);
    Tweens::DoShakePosition(object, 2.0, 8, 4, 0, false).SetEase(Ease::Linear);
    const std::vector<Vec3> positions = Record(object, 120);

    // Any frame clearly off centre gives the direction of the line; this is frame 24, 0.4 s into
    // the shake.
    const Vec2 axis = (positions[23] - start).XY().Normalized();
    // A unit vector has length 1. Something near 0 means the object stood at the centre in that
    // frame, and the line checks below would then pass without testing anything.
    ASSERT_GT(axis.Length(), 0.5f);
    std::vector<float> along;
    for (const Vec3& p : positions) {
        const Vec2 offset = (p - start).XY();
        // The cross product with a unit axis is the distance from the line.
        EXPECT_NEAR(axis.x * offset.y - axis.y * offset.x, 0, 1e-3) << "off the line";
        along.push_back(Vec2::Dot(axis, offset));
    }
    int reversals = 0;
    for (std::size_t i = 1; i + 1 < along.size(); ++i) {
        // Two successive steps with opposite signs mean that the object turned round at index i.
        // The loop leaves out both ends because a turn needs a neighbour on each side.
        if ((along[i] - along[i - 1]) * (along[i + 1] - along[i]) < 0) {
            ++reversals;
            EXPECT_NEAR(std::fabs(along[i]), 8, 1e-3) << "frame " << i + 1;
        }
    }
    EXPECT_EQ(reversals, 4);
}

TEST_F(ShakeTest, ASeededRunRepeatsTheSameShake) {
    // Seeds right before the shake and uses a new camera each time. The 48 recorded frames cover
    // the full 0.8 s, so an earlier shake is over before the next seed is set.
    auto shakeWithSeed = [this](std::uint64_t seed) {
        Random::Shared().Seed(seed);
        GameObject* camera = Create("Camera");
        Tweens::DoShakePosition(camera, 0.8, 10, 10, 25, true);
        return Record(camera, 48);
    };
    const std::vector<Vec3> first = shakeWithSeed(42);
    EXPECT_EQ(shakeWithSeed(42), first);
    EXPECT_NE(shakeWithSeed(43), first);
}

TEST_F(ShakeTest, ARestartedShakeCentresOnTheDisplacedPosition) {
    Random::Shared().Seed(3);
    const Vec3 start{0, 0, -10};
    GameObject* camera = Create("Camera", start);
    Tweens::DoShakePosition(camera, 0.8, 10, 10, 25, true);
    RunFrames(4);
    // Killing without completing leaves the camera where the shake had pushed it.
    Tweens::Kill(camera);
    const Vec3 displaced = camera->GetTransform().Position();
    ASSERT_GT(Offset(displaced, start), 1) << "the first shake left the camera off centre";

    Tweens::DoShakePosition(camera, 0.55, 6.5f, 6, 25, true);
    const std::vector<Vec3> positions = Record(camera, 33);
    EXPECT_LE(LargestOffset(positions, displaced, 0, positions.size()), 6.5f * (1 + 1e-5f));
    // The second shake takes the current position as its centre and returns there, not to the
    // original start. Code that restarts shakes this way keeps the displacement.
    EXPECT_EQ(positions.back(), displaced);
}

TEST_F(ShakeTest, CompletingAShakeReturnsToItsStart) {
    Random::Shared().Seed(9);
    const Vec3 start{5, 5, 0};
    GameObject* camera = Create("Camera", start);
    Tweens::DoShakePosition(camera, 0.8, 10, 10, 25, true);
    RunFrames(10);
    // Makes sure there is something to undo; otherwise the final check would pass even if
    // completing did nothing.
    ASSERT_NE(camera->GetTransform().Position(), start);
    Tweens::Kill(camera, true);
    EXPECT_EQ(camera->GetTransform().Position(), start);
}
