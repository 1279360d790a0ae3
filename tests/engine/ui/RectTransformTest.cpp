/*
 * Checks how rectangles are placed from anchors, pivot, offset and size. The parameterized tests
 * run on several window shapes: the fixture is built for the window, the canvas is laid out, and
 * corners are converted to window pixels and compared with the expected edges. The remaining tests
 * use the default fixture and cover nesting, resizing, tweened moves, hit testing and sibling
 * order.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/ui/UiFixture.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

// A window and the canvas it should give. The scale is the smaller of width / 1080 and height /
// 1920: for 1536 x 2048 that is 2048 / 1920 = 1.067, so the canvas is 1440 wide and 1920 high.
struct ScreenCase {
    int width;
    int height;
    Vec2 canvasSize; // the fitted design area
};

// A phone of the design's shape, a tall phone and a tablet: the canvas grows along the side with room.
const ScreenCase Screens[] = {
    {540, 960, {1080, 1920}}, {1080, 2400, {1080, 2400}}, {1536, 2048, {1440, 1920}}};

class RectLayoutTest : public UiFixture, public testing::WithParamInterface<ScreenCase> {
protected:
    // GetParam is static in googletest, so it can be read here, before the WithParamInterface base
    // is constructed.
    RectLayoutTest() : UiFixture(GetParam().width, GetParam().height) {}

    // The rectangle's corner in window pixels, after the canvas has laid out.
    static Vec2 CornerOnScreen(RectTransform* rect, Vec2 corner01) {
        engine::Canvas::UpdateAll();
        engine::Rect r = rect->LocalRect();
        Vec2 local{engine::Mathf::Lerp(r.min.x, r.max.x, corner01.x),
                   engine::Mathf::Lerp(r.min.y, r.max.y, corner01.y)};
        // World y grows upwards but window y grows downwards, so corner (0, 1), the top left,
        // comes out with the smallest y.
        return ToScreen(rect->GetTransform().TransformPoint(local).XY());
    }
    static float PixelsPerUnit() { return engine::ScreenFit::Current().PixelsPerUnit(); }
};

TEST_P(RectLayoutTest, TheCanvasIsTheFittedScreen) {
    engine::Canvas::UpdateAll();
    auto* rect = canvas->GetComponent<RectTransform>();
    EXPECT_EQ(rect->Size(), GetParam().canvasSize);
    Vec2 topLeft = CornerOnScreen(rect, {0, 1});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    Vec2 bottomRight = CornerOnScreen(rect, {1, 0});
    EXPECT_NEAR(bottomRight.x, GetParam().width, 1e-3);
    EXPECT_NEAR(bottomRight.y, GetParam().height, 1e-3);
}

TEST_P(RectLayoutTest, CornerAnchorsKeepTheirDistanceFromTheirScreenEdges) {
    auto* topLeft = Node("TopLeft", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
    auto* bottomRight = Node("BottomRight", canvas, {1, 0}, {1, 0}, {1, 0}, {-40, 50}, {300, 120});
    const float ppu = PixelsPerUnit();

    // Offsets are in design units, so the pixel distance scales with the window: 20 units are 10
    // pixels at 540 x 960 and 21.3 at 1536 x 2048. The offset of -30 points down, hence +30 on
    // screen.
    Vec2 a = CornerOnScreen(topLeft, {0, 1});
    EXPECT_NEAR(a.x, 20 * ppu, 1e-3);
    EXPECT_NEAR(a.y, 30 * ppu, 1e-3);
    Vec2 b = CornerOnScreen(bottomRight, {1, 0});
    EXPECT_NEAR(b.x, GetParam().width - 40 * ppu, 1e-3);
    EXPECT_NEAR(b.y, GetParam().height - 50 * ppu, 1e-3);
    EXPECT_EQ(topLeft->Size(), Vec2(200, 100));
}

TEST_P(RectLayoutTest, StretchedRectanglesFollowTheCanvasMinusTheirInsets) {
    // Anchored to both top corners, the bar is as wide as the canvas plus its size delta: 1080 -
    // 60 = 1020. The centred pivot splits the missing 60 into 30 at each side.
    auto* bar = Node("TopBar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-60, 150});
    auto* panel = Create("Panel", canvas)->AddComponent<RectTransform>();
    // The first pair is the left and bottom inset, the second the right and top, so 10 + 30 = 40
    // comes off the width and 20 + 40 = 60 off the height.
    panel->Stretch({10, 20}, {30, 40});

    const Vec2 canvasSize = GetParam().canvasSize;
    EXPECT_EQ(bar->Size(), Vec2(canvasSize.x - 60, 150));
    EXPECT_EQ(panel->Size(), Vec2(canvasSize.x - 40, canvasSize.y - 60));
    const float ppu = PixelsPerUnit();
    Vec2 barTopLeft = CornerOnScreen(bar, {0, 1});
    EXPECT_NEAR(barTopLeft.x, 30 * ppu, 1e-3);
    EXPECT_NEAR(barTopLeft.y, 0, 1e-3);
    Vec2 panelBottomLeft = CornerOnScreen(panel, {0, 0});
    EXPECT_NEAR(panelBottomLeft.x, 10 * ppu, 1e-3);
    EXPECT_NEAR(panelBottomLeft.y, GetParam().height - 20 * ppu, 1e-3);
}

TEST_P(RectLayoutTest, CentredElementsStayAtTheirDesignPositionOnEveryScreen) {
    auto* button = Node("Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {400, 160});
    engine::Canvas::UpdateAll();
    EXPECT_EQ(button->WorldCenter(), Vec2(0, -400));
}

// Names each case after its window, such as 540x960. The names must be unique and free of
// punctuation for googletest to accept them.
INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest, testing::ValuesIn(Screens), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, ThePivotIsTheLocalOriginAndTheAnchoredPoint) {
    auto* parent = Node("Parent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {400, 200});
    auto* child = Node("Child", &parent->GetGameObject(), {1, 1}, {1, 1}, {1, 0.5f}, {-10, 0}, {80, 40});
    // The parent's own space has its origin at its bottom left corner (its pivot).
    EXPECT_EQ(parent->LocalRect().min, Vec2(0, 0));
    EXPECT_EQ(parent->LocalRect().max, Vec2(400, 200));
    // The child's anchor is the parent's top right corner, (400, 200), and its offset of (-10, 0)
    // puts the pivot at (390, 200).
    EXPECT_EQ(child->GetTransform().LocalPosition().XY(), Vec2(390, 200));
    EXPECT_EQ(child->LocalRect().min, Vec2(-80, -20));
    // The pivot is in the middle of the child's right edge, so the centre lies 40 to its left:
    // (100 + 390 - 40, 100 + 200) = (450, 300).
    EXPECT_EQ(child->WorldCenter(), Vec2(100 + 390 - 40, 100 + 200));
}

TEST_F(RectTransformTest, ChildrenFollowAParentThatChangesSize) {
    auto* parent = Node("Parent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
    // Anchored along the parent's whole right edge: the height follows the parent less 20, giving
    // 300 - 20 = 280, while the width stays 50.
    auto* child = Node("Child", &parent->GetGameObject(), {1, 0}, {1, 1}, {1, 0.5f}, {}, {50, -20});
    parent->SetSize({600, 300});
    engine::Canvas::UpdateAll();
    EXPECT_EQ(child->Size(), Vec2(50, 280));
    EXPECT_EQ(child->WorldCenter(), Vec2(300 - 25, 0));
}

TEST_F(RectTransformTest, AMoveTweenOnTheTransformBecomesTheAnchoredPosition) {
    auto* panel = Node("Panel", canvas, {0, 1}, {0, 1}, {0, 1}, {50, -50}, {100, 100});
    engine::Vec3 start = panel->GetTransform().LocalPosition();
    engine::Tweens::DoLocalMove(&panel->GetGameObject(), start + engine::Vec3{200, -100, 0}, 0.1);
    RunFrames(12);
    // The anchors do not move, so the local move of (200, -100) adds directly to the anchored
    // position (50, -50).
    EXPECT_EQ(panel->AnchoredPosition(), Vec2(250, -150));
    // Laying out again keeps the tweened place instead of pulling the panel back.
    engine::Canvas::UpdateAll();
    EXPECT_EQ(panel->GetTransform().LocalPosition(), (start + engine::Vec3{200, -100, 0}));
}

TEST_F(RectTransformTest, SetSizeKeepsAStretchedRectangleStretched) {
    auto* bar = Node("Bar", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 40});
    bar->SetSize({500, 60});
    EXPECT_EQ(bar->Size(), Vec2(500, 60));
    // The anchors span the canvas width, so the delta stores the difference, 500 - 1080 = -580.
    // Vertically they coincide, so there the delta is the height itself.
    EXPECT_EQ(bar->SizeDelta(), Vec2(500 - 1080, 60));
}

TEST_F(RectTransformTest, ARectangleScaledToNothingContainsNoPoint) {
    auto* box = Node("Box", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    EXPECT_TRUE(box->ContainsWorldPoint({0, 0}));
    // A zero scale cannot be inverted to bring the point into local space, so the test must come
    // out false even for the centre.
    box->GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(box->ContainsWorldPoint({0, 0}));
    box->GetTransform().SetLocalScale({1, 1, 1});
    box->GetTransform().SetLocalEulerZ(45);
    // Turned by 45 degrees, the box reaches 70.7 along the axes, so (0, 65) is inside. (45, 45) is
    // 63.6 from the centre, beyond the side at 50, though the unturned box would contain it.
    EXPECT_TRUE(box->ContainsWorldPoint({0, 65}));
    EXPECT_FALSE(box->ContainsWorldPoint({45, 45}));
}

TEST_F(RectTransformTest, SetAsLastSiblingMovesInFrontWithoutWakingAnything) {
    engine::GameObject* hidden = Create("Hidden", canvas);
    hidden->AddComponent<RectTransform>();
    hidden->SetActive(false);
    auto* first = Node("First", hidden, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    Node("Second", hidden, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    // The probe reports to the events list. That list has to stay empty, as reordering under an
    // inactive parent must not activate the child.
    first->GetGameObject().AddComponent<enginetest::Probe>(events, "first");
    first->SetAsLastSibling();
    EXPECT_EQ(hidden->Children().back(), &first->GetGameObject());
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(first->GetGameObject().ActiveInHierarchy());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(events.empty()) << events.front();
}

} // namespace
