#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListLayout.h"
#include "tests/engine/render/RecordingBackend.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::ListLayout;
using engine::RectTransform;
using engine::Vec2;

namespace {

const Vec2 Centre{0.5f, 0.5f};
const Vec2 TopRight{1, 1};

class CanvasLayoutTest : public UiFixture {
protected:
    static Vec2 LocalPosition(const RectTransform* rect) { return rect->GetTransform().LocalPosition().XY(); }
};

// The layout keeps what it found on each node; every change of a node's components must still count.
TEST_F(CanvasLayoutTest, ComponentsAddedOrRemovedAfterALayoutTakePartInTheNext) {
    GameObject* holder = Create("Holder", canvas);
    RectTransform* corner = Node("Corner", holder, TopRight, TopRight, TopRight, {}, {20, 20});
    Canvas::UpdateAll();
    // Under a node without a rectangle the parent rectangle is empty.
    EXPECT_EQ(LocalPosition(corner), Vec2(0, 0));

    RectTransform* holderRect = holder->AddComponent<RectTransform>();
    holderRect->Place(Centre, Centre, Centre, {}, {200, 100});
    Canvas::UpdateAll();
    EXPECT_EQ(LocalPosition(corner), Vec2(100, 50));

    ListLayout* list = holder->AddComponent<ListLayout>();
    list->SetCrossAlignment(0);
    Canvas::UpdateAll();
    EXPECT_EQ(LocalPosition(corner), Vec2(-100, 50)) << "the list puts its item at its top left";

    engine::Destroy(list);
    RunFrames(1);
    corner->SetAnchoredPosition({5, -5});
    Canvas::UpdateAll();
    EXPECT_EQ(LocalPosition(corner), Vec2(-100 + 5, 50 - 5)) << "a removed list arranges nothing";

    engine::Destroy(holderRect);
    RunFrames(1);
    Canvas::UpdateAll();
    EXPECT_EQ(LocalPosition(corner), Vec2(5, -5));
}

TEST_F(CanvasLayoutTest, AGraphicAddedLaterTakesItsPlaceInTheDrawingOrder) {
    Image* first = Box("First", canvas, {}, {100, 100});
    Image* second = Box("Second", canvas, {}, {100, 100});
    RectTransform* plain = Node("Plain", canvas, Centre, Centre, Centre, {}, {100, 100});
    Canvas::UpdateAll();

    Image* onPlain = plain->GetGameObject().AddComponent<Image>();
    auto* caption = first->GetGameObject().AddComponent<engine::Label>();
    Canvas::UpdateAll();
    EXPECT_LT(first->OrderInLayer(), caption->OrderInLayer());
    EXPECT_LT(caption->OrderInLayer(), second->OrderInLayer());
    EXPECT_LT(second->OrderInLayer(), onPlain->OrderInLayer());
}

// A child anchored to the top right corner of a panel whose size a tween drives: the child follows only
// through layout, so a drawn frame shows it in place only if the layout ran after that frame's tweens.
TEST_F(CanvasLayoutTest, ADrawnFrameShowsTheLayoutAfterThatFramesTweens) {
    RectTransform* panel = Node("Panel", canvas, Centre, Centre, Centre, {}, {200, 200});
    Node("Corner", &panel->GetGameObject(), TopRight, TopRight, TopRight, {}, {40, 40})
        ->GetGameObject()
        .AddComponent<Image>();
    RecordingBackend backend{540, 960};
    engine::RenderSystem rendering{backend};
    std::vector<float> drawnWidths;
    Eng().AddStageHandler(engine::FrameStage::Render, [&] {
        rendering.RenderFrame();
        // Only the corner draws; its edge fringe is the same all round, so the middle of its triangles is
        // the middle of its rectangle.
        Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (const auto& call : backend.calls) {
            for (const engine::Vertex& v : call.vertices) {
                low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
                high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
            }
        }
        const Vec2 drawn = (low + high) * 0.5f;
        const Vec2 panelCorner = panel->GetTransform().TransformPoint(panel->LocalRect().max).XY();
        const Vec2 expected = ToScreen(panelCorner - Vec2{20, 20});
        EXPECT_NEAR(drawn.x, expected.x, 1e-2) << "frame " << GetClock().FrameCount();
        EXPECT_NEAR(drawn.y, expected.y, 1e-2) << "frame " << GetClock().FrameCount();
        drawnWidths.push_back(panel->Size().x);
    });
    engine::Tweens::To<Vec2>(
        &panel->GetGameObject(), [panel] { return panel->SizeDelta(); },
        [panel](Vec2 size) { panel->SetSizeDelta(size); }, Vec2{600, 400}, 10 * enginetest::FrameTime);
    RunFrames(12);
    ASSERT_EQ(drawnWidths.size(), 12u);
    EXPECT_LT(drawnWidths.front(), drawnWidths[5]);
    EXPECT_LT(drawnWidths[5], drawnWidths.back());
}

// Nothing draws here, yet the press lands where the button went this frame: the input stage lays out.
TEST_F(CanvasLayoutTest, WithoutDrawingThePointerStillFindsWhereTheLayoutPutAButton) {
    RectTransform* panel = Node("Panel", canvas, Centre, Centre, Centre, {}, {200, 200});
    RectTransform* corner =
        Node("Corner", &panel->GetGameObject(), TopRight, TopRight, TopRight, {}, {80, 80});
    corner->GetGameObject().AddComponent<Image>();
    int clicks = 0;
    corner->GetGameObject().AddComponent<engine::Button>()->AddListener([&] { ++clicks; });
    RunFrames(1);

    panel->SetSizeDelta({800, 600});
    const Vec2 newPlace{400 - 40, 300 - 40};
    Press(newPlace);
    Release(newPlace);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

// The layout hands each node its parent's rectangle as it goes down; what it writes must be what each
// rectangle works out for itself, through lists that resize themselves and nodes without a rectangle.
TEST_F(CanvasLayoutTest, EveryNodeEndsWhereItsOwnApplyPutsIt) {
    RectTransform* outer = Node("Outer", canvas, {0, 0}, {1, 1}, {0.3f, 0.6f}, {10, -20}, {-100, -60});
    RectTransform* list =
        Node("List", &outer->GetGameObject(), {0, 1}, {0, 1}, {0.2f, 0.5f}, {30, -40}, {500, 10});
    ListLayout* layout = list->GetGameObject().AddComponent<ListLayout>();
    layout->SetFitContent(true);
    layout->SetSpacing(12);
    layout->SetPadding({5, 7, 9, 11});
    std::vector<RectTransform*> nodes{outer, list};
    for (int i = 0; i < 3; ++i) {
        RectTransform* item =
            Node("Item", &list->GetGameObject(), Centre, Centre, Centre, {}, {120, 40.0f + i});
        nodes.push_back(item);
        nodes.push_back(
            Node("Stretched", &item->GetGameObject(), {0.1f, 0}, {0.9f, 1}, {0, 0.5f}, {3, 4}, {-6, -2}));
    }
    GameObject* bare = Create("Bare", &nodes.back()->GetGameObject());
    nodes.push_back(Node("UnderBare", bare, TopRight, TopRight, Centre, {-8, -8}, {16, 16}));
    nodes.push_back(
        Node("Bottom", &outer->GetGameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 25}, {300, 50}));

    Canvas::UpdateAll();
    EXPECT_GT(list->Size().y, 3 * 40.0f) << "the list has grown to hold its items";
    for (RectTransform* rect : nodes) {
        const Vec2 laidOut = LocalPosition(rect);
        rect->Apply();
        EXPECT_EQ(LocalPosition(rect), laidOut) << rect->GetGameObject().Path();
    }
}

} // namespace
