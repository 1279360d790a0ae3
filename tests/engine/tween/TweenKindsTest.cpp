/*
 * Runs tweens of many kinds from start to finish and checks what they write to transforms, a fade
 * probe and plain values. The table-driven test sends its kinds through one loop that starts the
 * tween, reads it at the start, halfway and at the end, and compares the floats exactly. The tests
 * after it each take one special case: transformed parents, the direction of a turn, NaN and
 * infinity, bad durations, a null target and update callbacks. Time moves only through RunFrames
 * at 60 frames a second, so a tween of 0.5 s takes 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/tween/TweenFixture.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Mathf;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;
using tweentest::FadeProbe;

namespace {

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Plain values for value tweens; the probe component owns those tweens.
struct Values {
    // The getter case reads its start from here, so it runs from 2 to 7.5.
    float number = 2;
    // This and the two fields below hold the same values as the "from" side of their FromTo cases.
    // A read before the first frame therefore gives the true start, whether or not the tween has
    // written anything yet.
    Vec2 pair{1, 1};
    Vec3 triple{};
    Color color{1, 1, 1, 1};
};

// What one case works on. The values are held by reference, so a setter's write shows up in the
// next read of the same subject.
struct Subject {
    GameObject* object;
    FadeProbe* probe;
    Values& values;
};

// One row of the table: start creates a tween of 0.5 s, read returns the tweened value as floats,
// and end is what read must return exactly afterwards. end must have as many entries as read
// returns, since the halfway check indexes both by the size of end.
struct KindCase {
    const char* name;
    std::function<Tween(Subject&)> start;
    std::function<std::vector<float>(Subject&)> read;
    std::vector<float> end;
};

// Flattening to a list of floats lets one loop compare values of one, two, three or four
// components.
std::vector<float> Floats(Vec3 v) {
    return {v.x, v.y, v.z};
}

std::vector<float> PositionOf(Subject& s) {
    return Floats(s.object->GetTransform().Position());
}
std::vector<float> ScaleOf(Subject& s) {
    return Floats(s.object->GetTransform().LocalScale());
}
// The angle comes back folded into one turn, which is why the relative turn by 450 expects 90.
std::vector<float> AngleOf(Subject& s) {
    return {s.object->GetTransform().EulerZ()};
}

class TweenKindsTest : public tweentest::TweenFixture {};

} // namespace

// Every kind lands exactly on its end value when its time is up, and is somewhere in between halfway.
TEST_F(TweenKindsTest, EachKindReachesItsEndValueExactly) {
    // The rows give no ease, so they use the default one. That makes no difference to the checks,
    // which ask only for some value in between at half time and for the exact end.
    const KindCase cases[] = {
        {"move",
         [](Subject& s) {
             return Tweens::DoMove(s.object, {-35.5f, 80.25f, 3}, 0.5);
         },
         PositionOf,
         {-35.5f, 80.25f, 3}},
        {"local move",
         [](Subject& s) {
             return Tweens::DoLocalMove(s.object, {7, -3, 1}, 0.5);
         },
         [](Subject& s) { return Floats(s.object->GetTransform().LocalPosition()); },
         {7, -3, 1}},
        {"relative move",
         [](Subject& s) {
             // The offset is added to the place where the loop creates the object: (10, 20, 0) +
             // (5, -5, 0) = (15, 15, 0). SetRelative is called before any frame runs, so the tween
             // has not yet taken its first step.
             return Tweens::DoMove(s.object, {5, -5, 0}, 0.5).SetRelative();
         },
         PositionOf,
         {15, 15, 0}},
        {"scale",
         [](Subject& s) {
             return Tweens::DoScale(s.object, Vec3{2, 0.5f, 1}, 0.5);
         },
         ScaleOf,
         {2, 0.5f, 1}},
        {"uniform scale",
         [](Subject& s) { return Tweens::DoScale(s.object, 1.75f, 0.5); },
         ScaleOf,
         {1.75f, 1.75f, 1.75f}},
        {"relative scale",
         [](Subject& s) {
             // Relative scale adds and does not multiply: 1 + 1, 1 + 1 and 1 + 0 give (2, 2, 1).
             return Tweens::DoScale(s.object, Vec3{1, 1, 0}, 0.5).SetRelative();
         },
         ScaleOf,
         {2, 2, 1}},
        {"rotate", [](Subject& s) { return Tweens::DoRotate(s.object, 123.5f, 0.5); }, AngleOf, {123.5f}},
        {"local rotate",
         [](Subject& s) { return Tweens::DoLocalRotate(s.object, 300, 0.5); },
         [](Subject& s) { return std::vector<float>{s.object->GetTransform().LocalEulerZ()}; },
         {300}},
        {"relative rotate",
         [](Subject& s) { return Tweens::DoRotate(s.object, 450, 0.5).SetRelative(); },
         AngleOf,
         {90}},
        {"fade",
         [](Subject& s) { return Tweens::DoFade(s.probe, 0.25f, 0.5); },
         [](Subject& s) { return std::vector<float>{s.probe->alpha}; },
         {0.25f}},
        {"float from getter",
         [](Subject& s) {
             // The getter and setter are called long after this lambda has returned, so they keep
             // a pointer to the Values object, which lives for the whole pass of the loop.
             Values* v = &s.values;
             return Tweens::To(
                 s.probe, [v] { return v->number; }, [v](float x) { v->number = x; }, 7.5f, 0.5);
         },
         [](Subject& s) { return std::vector<float>{s.values.number}; },
         {7.5f}},
        {"vec2 from-to",
         [](Subject& s) {
             Values* v = &s.values;
             return Tweens::FromTo(s.probe, Vec2{1, 1}, Vec2{-4, 9}, 0.5, [v](Vec2 x) { v->pair = x; });
         },
         [](Subject& s) {
             return std::vector<float>{s.values.pair.x, s.values.pair.y};
         },
         {-4, 9}},
        {"vec3 from-to",
         [](Subject& s) {
             Values* v = &s.values;
             return Tweens::FromTo(s.probe, Vec3{}, Vec3{3, 2, 1}, 0.5, [v](Vec3 x) { v->triple = x; });
         },
         [](Subject& s) { return Floats(s.values.triple); },
         {3, 2, 1}},
        {"color from-to",
         [](Subject& s) {
             Values* v = &s.values;
             return Tweens::FromTo(s.probe, Color{1, 1, 1, 1}, Color{0.2f, 0.4f, 0.6f, 0}, 0.5,
                                   [v](Color x) { v->color = x; });
         },
         [](Subject& s) {
             const Color& c = s.values.color;
             return std::vector<float>{c.r, c.g, c.b, c.a};
         },
         {0.2f, 0.4f, 0.6f, 0}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = Create(c.name, {10, 20, 0});
        // Declared inside the loop so that each case starts from fresh defaults. The setters point
        // into it, so a tween must be over before its pass ends; the count of 0 further down
        // checks that.
        Values values;
        Subject subject{object, object->AddComponent<FadeProbe>(), values};
        int completed = 0;
        c.start(subject).OnComplete([&completed] { ++completed; });
        // Read before any frame has run, so this is the untouched start value.
        const std::vector<float> start = c.read(subject);

        RunFrames(15);
        const std::vector<float> halfway = c.read(subject);
        // One moving component is enough. Some stay put by design, such as z in the relative move,
        // which is 0 from start to end, so asking it of all of them would fail.
        bool between = false;
        for (std::size_t i = 0; i < c.end.size(); ++i) {
            between = between || (halfway[i] != start[i] && halfway[i] != c.end[i]);
        }
        EXPECT_TRUE(between) << "halfway the value is neither the start nor the end";

        RunFrames(15);
        const std::vector<float> end = c.read(subject);
        // An assertion and not an expectation, because the loop below would index past the end of
        // the shorter list.
        ASSERT_EQ(end.size(), c.end.size());
        for (std::size_t i = 0; i < end.size(); ++i) {
            // EXPECT_EQ on floats is deliberate: a tween must write its end value itself and not a
            // result that carries rounding from the interpolation.
            EXPECT_EQ(end[i], c.end[i]) << "component " << i;
        }
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Manager().Count(), 0u);
        // Extra frames after the end would reveal a late write or a second completion.
        RunFrames(5);
        EXPECT_EQ(c.read(subject), end) << "a finished tween leaves the value alone";
        EXPECT_EQ(completed, 1);
    }
}

// World tweens must come out right in spite of the parent's offset, quarter turn and double scale,
// while local tweens ignore all three. The world origin is (-25, 50) in the parent's space:
// doubled that is (-50, 100), turned by 90 degrees (-100, -50), and adding (100, 50) gives zero.
TEST_F(TweenKindsTest, WorldAndLocalTweensUnderATransformedParent) {
    GameObject* parent = Create("Parent", {100, 50, 0});
    parent->GetTransform().SetLocalEulerZ(90);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* mover = Create("Mover", {10, 0, 0}, parent);
    GameObject* localMover = Create("LocalMover", {10, 0, 0}, parent);
    GameObject* turner = Create("Turner", {}, parent);
    GameObject* localTurner = Create("LocalTurner", {}, parent);

    Tweens::DoMove(mover, {0, 0, 0}, 0.5);
    Tweens::DoLocalMove(localMover, {-5, 5, 0}, 0.5);
    Tweens::DoRotate(turner, 45, 0.5);
    Tweens::DoLocalRotate(localTurner, 30, 0.5);
    RunFrames(30);

    EXPECT_NEAR(mover->GetTransform().Position().x, 0, 1e-3);
    EXPECT_NEAR(mover->GetTransform().Position().y, 0, 1e-3);
    EXPECT_EQ(localMover->GetTransform().LocalPosition(), Vec3(-5, 5, 0));
    // A world angle of 45 under a parent at 90 needs a local angle of -45, which reads back as
    // 315. The local turn to 30 adds up the other way, to 120 in the world.
    EXPECT_NEAR(turner->GetTransform().EulerZ(), 45, 1e-3);
    EXPECT_NEAR(turner->GetTransform().LocalEulerZ(), 315, 1e-3);
    EXPECT_EQ(localTurner->GetTransform().LocalEulerZ(), 30);
    EXPECT_NEAR(localTurner->GetTransform().EulerZ(), 120, 1e-3);
}

// From 350 to 10 the short way is +20 degrees through 0, the long way -340 through 180. DeltaAngle
// folds 350 to -10, so on the short way the distance from 0 stays within 10 in every frame, and at
// frame 15 the dial stands at 350 + 10 = 360, which is 0.
TEST_F(TweenKindsTest, AbsoluteRotationTakesTheShortWayRound) {
    GameObject* object = Create("Dial");
    object->GetTransform().SetEulerZ(350);
    Tweens::DoRotate(object, 10, 0.5).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 30; ++frame) {
        RunFrames(1);
        const float angle = object->GetTransform().EulerZ();
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(0, angle)), 10.0f + 1e-3f)
            << "frame " << frame << ": " << angle;
        if (frame == 15) {
            EXPECT_NEAR(Mathf::DeltaAngle(0, angle), 0, 1e-3);
        }
    }
    EXPECT_EQ(object->GetTransform().EulerZ(), 10);
}

// A relative turn must not be shortened: 360 degrees taken the short way would be no turn at all.
// Halfway the wheel is at 30 + 180 = 210, and after 60 frames it is back at 30.
TEST_F(TweenKindsTest, RelativeRotationTurnsByTheWholeAmount) {
    GameObject* object = Create("Wheel");
    object->GetTransform().SetEulerZ(30);
    Tweens::DoRotate(object, 360, 1.0).SetRelative().SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(object->GetTransform().EulerZ(), 210, 1e-3);
    RunFrames(30);
    EXPECT_NEAR(object->GetTransform().EulerZ(), 30, 1e-3);
}

// The bad number is in the target, so the interpolated values would carry it into the transform.
// For the mover a single NaN component holds back the whole position: y and z do not move toward 0
// either.
TEST_F(TweenKindsTest, NonFiniteValuesNeverReachATransform) {
    GameObject* mover = Create("Mover", {1, 2, 3});
    GameObject* scaler = Create("Scaler");
    int completed = 0;
    Tweens::DoMove(mover, {Nan, 0, 0}, 0.5).OnComplete([&completed] { ++completed; });
    Tweens::DoScale(scaler, Inf, 0.5);
    // Forty frames go past the end at frame 30, so the final write of the end value is covered as
    // well as the steps before it.
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        EXPECT_EQ(mover->GetTransform().Position(), Vec3(1, 2, 3));
        EXPECT_TRUE(scaler->GetTransform().LocalScale().IsFinite());
    }
    EXPECT_EQ(completed, 1) << "the tween still runs its course";
}

// Covers a bad end and a bad start. Unlike DoMove, FromTo accepts a null owner and still runs, as
// the check that something was written shows.
TEST_F(TweenKindsTest, NonFiniteValuesNeverReachAValueSetter) {
    std::vector<float> written;
    Tweens::FromTo(nullptr, 0.0f, Inf, 0.5, [&written](float v) { written.push_back(v); });
    Tweens::FromTo(nullptr, Nan, 1.0f, 0.5, [&written](float v) { written.push_back(v); });
    RunFrames(40);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(written.empty());
    for (float v : written) {
        EXPECT_TRUE(std::isfinite(v)) << v;
    }
}

// A NaN or negative duration makes the tween finish in its first frame, and a NaN delay is no
// delay at all. The linear ease on the third tween makes its first step exactly one thirtieth of
// the way.
TEST_F(TweenKindsTest, BadDurationsAndDelaysCountAsNone) {
    GameObject* a = Create("A");
    GameObject* b = Create("B");
    GameObject* c = Create("C");
    Tweens::DoMove(a, {10, 0, 0}, std::numeric_limits<double>::quiet_NaN());
    Tweens::DoMove(b, {10, 0, 0}, -2);
    Tweens::DoMove(c, {10, 0, 0}, 0.5)
        .SetDelay(std::numeric_limits<double>::quiet_NaN())
        .SetEase(Ease::Linear);
    RunFrames(1);
    EXPECT_EQ(X(a), 10);
    EXPECT_EQ(X(b), 10);
    EXPECT_NEAR(X(c), 10.0f / 30, 1e-4) << "no delay: the first frame already moves it";
}

// The setters can still be chained on the inactive handle, so callers need no null check of their
// own. Kill(true), which completes a live tween, has nothing to complete here and must not call
// back.
TEST_F(TweenKindsTest, ANullTargetGivesAnInactiveHandle) {
    int completed = 0;
    Tween tween =
        Tweens::DoMove(nullptr, {1, 1, 0}, 0.1).SetDelay(1).OnComplete([&completed] { ++completed; });
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Manager().Count(), 0u);
    RunFrames(10);
    tween.Kill(true);
    EXPECT_EQ(completed, 0);
}

// The callback runs after the value has been applied, so the first call already sees 60 / 30 = 2.
// The ten frames after the end add no calls, which keeps the count at 30 out of 40 frames.
TEST_F(TweenKindsTest, OnUpdateRunsOnEveryFrameThatAppliesAValue) {
    GameObject* object = Create("Mover");
    std::vector<float> seen;
    Tweens::DoMove(object, {60, 0, 0}, 0.5).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(X(object));
    });
    RunFrames(40);
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(seen.front(), 2, 1e-4);
    EXPECT_EQ(seen.back(), 60) << "the last update sees the end value";
}
