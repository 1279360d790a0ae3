/*
 * Checks how the fixed design area is fitted to screens of different shapes, and how scenery
 * pieces then follow the screen's edges. FittedLaunch sets a screen size, builds a camera with the
 * fitting on it and runs the fitting, which publishes its figures through static calls. The fit
 * tests read those figures and compare them with the camera's own view; the piece tests add a
 * component to an object already placed in the scene and run frames until it has moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSizeGuard.h"
#include "game/battle/AdjustBgDown.h"
#include "game/battle/AdjustLeftMountain.h"
#include "game/battle/AdjustRightMountain.h"
#include "game/services/AdjustScreenControl.h"

using engine::Vec3;

namespace {

constexpr double ScreenFrameTime = 1.0 / 60;

// The true size keeps one design side and stretches the other to the screen's shape, and each
// offset is half of what was added. For 1536x2048 the height stays 1920, the width becomes 1920 *
// 1536 / 2048 = 1440, and the width offset is (1440 - 1080) / 2 = 180.
struct FitCase {
    int screenWidth;
    int screenHeight;
    float trueWidth;
    float trueHeight;
    float offsetWidthHalf;
    float offsetHeightHalf;
    const char* logLine;
};

// GoogleTest finds this by argument lookup and prints the size beside a failing case instead of
// the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.screenWidth << "x" << c.screenHeight;
}

// A launch on a screen of the given size: the main camera carries the fitting, as in the game's scene.
class FittedLaunch {
public:
    FittedLaunch(int width, int height) : _screen(width, height) {
        engine::ErrorReporter::SetStrict(true);
        engine::GameObject* cameraObject = _engine.GetScene().CreateObject("Main Camera");
        Camera = cameraObject->AddComponent<engine::Camera>();
        Control = cameraObject->AddComponent<AdjustScreenControl>();
        // Cleared just before Init, so a fitted size found in the log later was not written by an
        // earlier test.
        engine::Log::ClearRecent();
        Control->Init();
    }
    // Strict mode is set for the whole process, so it is switched off again here and does not
    // carry over into the next test.
    ~FittedLaunch() { engine::ErrorReporter::SetStrict(false); }

    engine::Scene& Scene() { return _engine.GetScene(); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _engine.Frame(ScreenFrameTime);
        }
    }

    engine::Camera* Camera = nullptr;
    AdjustScreenControl* Control = nullptr;

private:
    // Declared before the engine, so the screen size is set by the time the engine is built, and
    // the guard outlives the engine.
    ScreenSizeGuard _screen;
    engine::Engine _engine;
};

class AdjustScreenControlFit : public testing::TestWithParam<FitCase> {};

TEST_P(AdjustScreenControlFit, PublishesTheFittedSizeAndTheEdgeOffsets) {
    const FitCase& c = GetParam();
    FittedLaunch launch(c.screenWidth, c.screenHeight);

    EXPECT_EQ(AdjustScreenControl::Instance(), launch.Control);
    EXPECT_FLOAT_EQ(AdjustScreenControl::TrueWidth(), c.trueWidth);
    EXPECT_FLOAT_EQ(AdjustScreenControl::TrueHeight(), c.trueHeight);
    EXPECT_FLOAT_EQ(AdjustScreenControl::OffsetWidthHalf(), c.offsetWidthHalf);
    EXPECT_FLOAT_EQ(AdjustScreenControl::OffsetHeightHalf(), c.offsetHeightHalf);
    EXPECT_NE(engine::Log::Recent().find(c.logLine), std::string::npos) << engine::Log::Recent();
}

// What the game places by the published figures is where the camera draws it: one world unit is one
// design unit, and the fitted area's corners are the screen's corners.
TEST_P(AdjustScreenControlFit, AgreesWithTheCameraView) {
    const FitCase& c = GetParam();
    FittedLaunch launch(c.screenWidth, c.screenHeight);

    EXPECT_FLOAT_EQ(launch.Camera->OrthographicSize(), AdjustScreenControl::TrueHeight() * 0.5f);
    float halfWidth = AdjustScreenControl::ResizeWidth * 0.5f + AdjustScreenControl::OffsetWidthHalf();
    float halfHeight = AdjustScreenControl::ResizeHeight * 0.5f + AdjustScreenControl::OffsetHeightHalf();
    Vec3 topLeft = launch.Camera->WorldToScreenPoint({-halfWidth, halfHeight, 0});
    Vec3 bottomRight = launch.Camera->WorldToScreenPoint({halfWidth, -halfHeight, 0});
    // A thousandth of the width, so about one pixel on a screen 1080 wide and about two on one
    // 1920 wide.
    float tolerance = 1e-3f * static_cast<float>(c.screenWidth);
    EXPECT_NEAR(topLeft.x, 0, tolerance);
    EXPECT_NEAR(topLeft.y, 0, tolerance);
    EXPECT_NEAR(bottomRight.x, static_cast<float>(c.screenWidth), tolerance);
    EXPECT_NEAR(bottomRight.y, static_cast<float>(c.screenHeight), tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AdjustScreenControlFit,
    testing::Values(FitCase{1080, 1920, 1080, 1920, 0, 0, "1080,1920"},   // the design size
                    FitCase{1080, 2340, 1080, 2340, 0, 210, "1080,2340"}, // tall phone
                    FitCase{1536, 2048, 1440, 1920, 180, 0, "1440,1920"}, // tablet
                    FitCase{540, 960, 1080, 1920, 0, 0, "1080,1920"},     // default window
                    FitCase{1920, 1080, 3413.3333f, 1920, 1166.6666f, 0, "3413.3333,1920"})); // desktop

enum class Piece { Ground, LeftMountain, RightMountain };

struct ShiftCase {
    const char* label;
    int screenWidth;
    int screenHeight;
    Piece piece;
    Vec3 start;
    Vec3 expected;
};

void PrintTo(const ShiftCase& c, std::ostream* out) {
    *out << c.label;
}

void AddPieceComponent(engine::GameObject& object, Piece piece) {
    switch (piece) {
    case Piece::Ground:
        object.AddComponent<AdjustBgDown>();
        break;
    case Piece::LeftMountain:
        object.AddComponent<AdjustLeftMountain>();
        break;
    case Piece::RightMountain:
        object.AddComponent<AdjustRightMountain>();
        break;
    }
}

class ScenePieceShift : public testing::TestWithParam<ShiftCase> {};

// Each piece shifts once, on its first frame, from wherever the scene put it.
TEST_P(ScenePieceShift, FollowsItsScreenEdgeOnce) {
    const ShiftCase& c = GetParam();
    FittedLaunch launch(c.screenWidth, c.screenHeight);
    engine::GameObject* piece = launch.Scene().CreateObject("Piece");
    piece->GetTransform().SetPosition(c.start);
    AddPieceComponent(*piece, c.piece);

    // Three frames tell a single shift from a repeated one: the ground on the tall phone must stop
    // at -800 - 210 = -1010, where a shift on each frame would leave it at -1430.
    launch.RunFrames(3);
    Vec3 position = piece->GetTransform().Position();
    EXPECT_NEAR(position.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(position.y, c.expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(position.z, c.expected.z);
}

// The ground drops by the full height offset and the right mountain moves out by the full width
// offset, but the left mountain moves by half of it: on the tablet 270 + 180 / 2 = 360 against 540
// + 180 = 720. An offset of zero leaves a piece where it was.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScenePieceShift,
    testing::Values(
        ShiftCase{"GroundOnTallPhone", 1080, 2340, Piece::Ground, {0, -800, 2}, {0, -1010, 2}},
        ShiftCase{"GroundOnTablet", 1536, 2048, Piece::Ground, {0, -800, 2}, {0, -800, 2}},
        ShiftCase{"LeftMountainOnTablet", 1536, 2048, Piece::LeftMountain, {270, 40, 1}, {360, 40, 1}},
        ShiftCase{"LeftMountainOnTallPhone", 1080, 2340, Piece::LeftMountain, {270, 40, 1}, {270, 40, 1}},
        ShiftCase{"RightMountainOnTablet", 1536, 2048, Piece::RightMountain, {540, 40, 1}, {720, 40, 1}},
        ShiftCase{
            "RightMountainOnDesktop", 1920, 1080, Piece::RightMountain, {540, 40, 1}, {1706.6666f, 40, 1}}));

// The shift is in world units: under a scaled parent the local move is smaller, the world move the same.
TEST(ScenePieceShift, MovesInWorldUnitsUnderAScaledParent) {
    FittedLaunch launch(1080, 2340);
    engine::GameObject* parent = launch.Scene().CreateObject("Scenery");
    parent->GetTransform().SetLocalScale({2, 2, 1});
    engine::GameObject* ground = launch.Scene().CreateObject("Ground", parent);
    // Under the parent's scale of 2 this is -800 in the world; the shift of 210 world units must
    // then come out as 105 local ones.
    ground->GetTransform().SetLocalPosition({0, -400, 0});
    ground->AddComponent<AdjustBgDown>();

    launch.RunFrames(1);
    EXPECT_NEAR(ground->GetTransform().Position().y, -800 - 210, 1e-3f);
    EXPECT_NEAR(ground->GetTransform().LocalPosition().y, -400 - 105, 1e-3f);
}

} // namespace
