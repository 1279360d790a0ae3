/*
 * Checks that a cloud drifts right by its speed times game time and is carried back once it passes
 * the end of its band. Each test steps an engine of its own in frames of a sixtieth of a second
 * and compares the final position with one worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "game/battle/CloudMove.h"

using engine::Vec3;

namespace {

constexpr double CloudFrameTime = 1.0 / 60;

struct DriftCase {
    const char* label;
    float startX;
    float speed;
    float timeScale;
    int frames;
    float expectedX;
};

void PrintTo(const DriftCase& c, std::ostream* out) {
    *out << c.label;
}

class CloudDrift : public testing::TestWithParam<DriftCase> {
protected:
    // The engine member is built before this body runs and destroyed after the destructor's body,
    // so strict reporting covers the test itself but not the engine's construction or teardown.
    CloudDrift() { engine::ErrorReporter::SetStrict(true); }
    ~CloudDrift() override { engine::ErrorReporter::SetStrict(false); }

    engine::Engine _engine;
};

TEST_P(CloudDrift, MovesRightOnGameTimeAndWrapsPastTheBandLength) {
    const DriftCase& c = GetParam();
    engine::GameObject* cloud = _engine.GetScene().CreateObject("Cloud");
    cloud->GetTransform().SetPosition({c.startX, 640, 3});
    cloud->AddComponent<CloudMove>()->SpeedX = c.speed;
    _engine.Clock().SetTimeScale(c.timeScale);

    for (int i = 0; i < c.frames; ++i) {
        _engine.Frame(CloudFrameTime);
    }
    Vec3 position = cloud->GetTransform().Position();
    EXPECT_NEAR(position.x, c.expectedX, 1e-2f);
    EXPECT_FLOAT_EQ(position.y, 640);
    EXPECT_FLOAT_EQ(position.z, 3);
}

// In the first case 2000 + 100 = 2100, less a band of 2048, gives 52. The overshoot has to be
// kept: setting x to 0 at the wrap would end near 51.67, outside the tolerance.
INSTANTIATE_TEST_SUITE_P(Clouds, CloudDrift,
                         testing::Values(DriftCase{"WrapsAfterOneSecond", 2000, 100, 1, 60, 52},
                                         DriftCase{"StaysBeforeTheWrap", 1900, 100, 1, 60, 2000},
                                         DriftCase{"SlowBandOverTwoSeconds", -300, 30, 1, 120, -240},
                                         DriftCase{"HalfSpeedInSlowMotion", 0, 100, 0.5f, 60, 50},
                                         DriftCase{"StillWhilePaused", 2000, 100, 0, 60, 2000}));

// Placed after it was created, it drifts from where the scene put it, not from the origin.
TEST(CloudMove, StartsFromWhereItIsOnItsFirstFrame) {
    engine::Engine engine;
    engine::GameObject* cloud = engine.GetScene().CreateObject("Cloud");
    auto* move = cloud->AddComponent<CloudMove>();
    EXPECT_FLOAT_EQ(move->SpeedX, 100) << "the default speed";
    cloud->GetTransform().SetPosition({500, 0, 0});

    for (int i = 0; i < 30; ++i) {
        engine.Frame(CloudFrameTime);
    }
    // 30 frames are half a second, so a speed of 100 adds 50 to the 500 set before the first
    // frame.
    EXPECT_NEAR(cloud->GetTransform().Position().x, 550, 1e-2f);
}

} // namespace
