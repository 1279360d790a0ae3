/*
 * Checks the easing curves as plain functions from a progress value to an eased value. One test
 * compares three inner points per curve with a reference table, the others check properties: exact
 * ends and clamping, symmetry within each family, and which curves leave the range 0 to 1. Curves
 * are passed as enum values, and failures name them by their number in that enum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

// The loops below cover only the curves listed here. A new curve needs an entry here and a row in
// the table of known points, plus a place in the overshoot condition if it leaves the unit range.
const std::vector<Ease> AllEases = {
    Ease::Linear,     Ease::InSine,       Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce};

// Expected results at progress 0.25, 0.5 and 0.75. The ends are left out because another test
// checks them exactly.
struct EasePoint {
    Ease ease;
    float at25;
    float at50;
    float at75;
};

} // namespace

// Reference values worked out from the usual closed forms of each curve.
TEST(EaseTest, KnownPoints) {
    // For example InQuad at 0.25 is 0.25 * 0.25 = 0.0625, OutQuad is 1 - 0.75 * 0.75 = 0.4375, and
    // InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875.
    const EasePoint table[] = {
        {Ease::Linear, 0.2500000f, 0.5000000f, 0.7500000f},
        {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
        {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
        {Ease::InOutSine, 0.1464466f, 0.5000000f, 0.8535534f},
        {Ease::InQuad, 0.0625000f, 0.2500000f, 0.5625000f},
        {Ease::OutQuad, 0.4375000f, 0.7500000f, 0.9375000f},
        {Ease::InOutQuad, 0.1250000f, 0.5000000f, 0.8750000f},
        {Ease::InCubic, 0.0156250f, 0.1250000f, 0.4218750f},
        {Ease::OutCubic, 0.5781250f, 0.8750000f, 0.9843750f},
        {Ease::InOutCubic, 0.0625000f, 0.5000000f, 0.9375000f},
        {Ease::InQuart, 0.0039062f, 0.0625000f, 0.3164062f},
        {Ease::OutQuart, 0.6835938f, 0.9375000f, 0.9960938f},
        {Ease::InOutQuart, 0.0312500f, 0.5000000f, 0.9687500f},
        {Ease::InExpo, 0.0055243f, 0.0312500f, 0.1767767f},
        {Ease::OutExpo, 0.8232233f, 0.9687500f, 0.9944757f},
        {Ease::InOutExpo, 0.0156250f, 0.5000000f, 0.9843750f},
        {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
        {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
        {Ease::InOutBack, -0.0996818f, 0.5000000f, 1.0996818f},
        {Ease::InElastic, -0.0055243f, -0.0156250f, 0.0883883f},
        {Ease::OutElastic, 0.9116117f, 1.0156250f, 1.0055243f},
        {Ease::InOutElastic, 0.0119694f, 0.5000000f, 0.9880306f},
        {Ease::InBounce, 0.0273438f, 0.2343750f, 0.5273438f},
        {Ease::OutBounce, 0.4726562f, 0.7656250f, 0.9726562f},
        {Ease::InOutBounce, 0.1171875f, 0.5000000f, 0.8828125f},
    };
    // Keeps table and list the same length, so a curve added to only one of them is noticed. It
    // compares counts, not which curves are present.
    ASSERT_EQ(std::size(table), AllEases.size());
    for (const EasePoint& p : table) {
        SCOPED_TRACE(static_cast<int>(p.ease));
        // The tolerance covers the seven decimals of the table and float rounding.
        EXPECT_NEAR(EvaluateEase(p.ease, 0.25f), p.at25, 2e-6f);
        EXPECT_NEAR(EvaluateEase(p.ease, 0.5f), p.at50, 2e-6f);
        EXPECT_NEAR(EvaluateEase(p.ease, 0.75f), p.at75, 2e-6f);
    }
}

TEST(EaseTest, EndsAreExactAndTheParameterIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Ease ease : AllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        // Exact on purpose, so that a finished animation lands on its target. A closed form alone
        // can miss an end: 2^(10t - 10) for InExpo gives about 0.00098 at t = 0.
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 3.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, inf), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -inf), 0.0f);
        // NaN compares false with every number, so an ordinary min/max clamp may let it through.
        // It must come out as the start value.
        EXPECT_EQ(EvaluateEase(ease, nan), 0.0f);
    }
}

// "Out" is "in" played backwards, and every "in-out" is point-symmetric about the middle.
TEST(EaseTest, FamiliesAreMirrorImages) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        // Steps through 0.05 to 0.95; the ends are covered exactly elsewhere.
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            // With t = 0.25, OutQuad gives 0.4375 and 1 - InQuad(0.75) gives 1 - 0.5625, the same.
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.0f - EvaluateEase(f.in, 1.0f - t), 1e-5f) << t;
            EXPECT_NEAR(EvaluateEase(f.inOut, 1.0f - t), 1.0f - EvaluateEase(f.inOut, t), 1e-5f) << t;
        }
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRange) {
    for (Ease ease : AllEases) {
        const bool overshoots = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack ||
                                ease == Ease::InElastic || ease == Ease::OutElastic ||
                                ease == Ease::InOutElastic;
        // Both extremes start at the limits of the unit range, so they move only if a sample lies
        // outside it.
        float lowest = 0;
        float highest = 1;
        for (int i = 0; i <= 200; ++i) {
            const float v = EvaluateEase(ease, static_cast<float>(i) / 200.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Works both ways: the listed curves must overshoot and the rest must not. The margin of
        // 1e-4 absorbs rounding and is far below a real overshoot, such as InBack's -0.088 at the
        // midpoint.
        EXPECT_EQ(overshoots, lowest < -1e-4f || highest > 1.0f + 1e-4f) << static_cast<int>(ease);
    }
}
