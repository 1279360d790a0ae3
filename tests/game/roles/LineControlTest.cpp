#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "game/roles/LineControl.h"
#include "tests/engine/core/EngineFixture.h"

using engine::Vec3;

namespace {

class LineControlTest : public enginetest::EngineFixture {
protected:
    static constexpr int DotCount = 4;

    LineControlTest() {
        engine::GameObject* lineObj = Create("Line");
        line = lineObj->AddComponent<LineControl>();
        for (int i = 0; i < DotCount; ++i) {
            engine::GameObject* dot = Create("Dot" + std::to_string(i), lineObj);
            dot->SetActive(false);
            line->PointTransArray.emplace_back(dot);
        }
    }

    engine::GameObject* Dot(int i) const { return line->PointTransArray[static_cast<std::size_t>(i)].Get(); }
    Vec3 DotAt(int i) const { return Dot(i)->GetTransform().Position(); }
    // Runs frames until the game clock reaches time.
    void RunTo(double time) {
        while (GetClock().Time() + 1e-9 < time) {
            RunFrames(1);
        }
    }
    // How far along its segment each dot is now: two segments a second, from the last change of count.
    float Along(double changed) {
        const double cycles = (GetClock().Time() - changed) * 2;
        return static_cast<float>(cycles - std::floor(cycles));
    }

    LineControl* line = nullptr;
};

// Two segments: 100 along x, then 100 along x and 50 up.
const std::vector<Vec3> ThreePoints{{0, 0, 0}, {100, 0, 0}, {200, 50, 0}};

TEST_F(LineControlTest, DotsGlideAlongTheirSegmentsOncePerHalfSecond) {
    RunFrames(3);
    const double changed = GetClock().Time();
    line->SetPosition(ThreePoints);
    RunTo(changed + 0.125);
    float t = Along(changed);
    ASSERT_GT(t, 0.2f);
    ASSERT_LT(t, 0.35f);
    EXPECT_NEAR(DotAt(0).x, 100 * t, 1e-2);
    EXPECT_NEAR(DotAt(1).x, 100 + 100 * t, 1e-2);
    EXPECT_NEAR(DotAt(1).y, 50 * t, 1e-2);
    // Past a whole cycle the dots start their segments again.
    RunTo(changed + 0.5 + 0.25);
    t = Along(changed);
    ASSERT_LT(t, 0.6f);
    EXPECT_NEAR(DotAt(0).x, 100 * t, 1e-2);
    EXPECT_NEAR(DotAt(1).y, 50 * t, 1e-2);
}

TEST_F(LineControlTest, OnlyOneDotPerSegmentShows) {
    line->SetPosition(ThreePoints);
    RunFrames(1);
    EXPECT_TRUE(Dot(0)->ActiveSelf());
    EXPECT_TRUE(Dot(1)->ActiveSelf());
    EXPECT_FALSE(Dot(2)->ActiveSelf());
    EXPECT_FALSE(Dot(3)->ActiveSelf());
}

TEST_F(LineControlTest, ANewCountRestartsTheCycleAndTapsOnce) {
    const int before = engine::Haptics::ImpactCount();
    const double first = GetClock().Time();
    line->SetPosition(ThreePoints);
    RunTo(0.2);
    // The same count with other points: no tap, the dots keep their cycle.
    std::vector<Vec3> moved = ThreePoints;
    moved[1].x = 120;
    line->SetPosition(moved);
    RunTo(0.3);
    EXPECT_NEAR(DotAt(0).x, 120 * Along(first), 1e-2);
    EXPECT_EQ(engine::Haptics::ImpactCount() - before, 1);

    const double changed = GetClock().Time();
    line->SetPosition({{0, 0, 0}, {100, 0, 0}});
    EXPECT_EQ(engine::Haptics::ImpactCount() - before, 2);
    RunTo(changed + 0.1);
    EXPECT_NEAR(DotAt(0).x, 100 * Along(changed), 1e-2);
    EXPECT_FALSE(Dot(1)->ActiveSelf());
}

TEST_F(LineControlTest, NothingMovesBeforeAPathIsSet) {
    RunFrames(5);
    EXPECT_EQ(line->Count(), -1);
    EXPECT_FALSE(Dot(0)->ActiveSelf());
}

} // namespace
