/*
 * Renders small scenes through RenderSystem into a recording backend and checks what arrives: draw
 * order, clear colour, clip rectangles and triangle counts. Each square carries its id in the red
 * channel, so the recorded vertices tell which renderer they came from. The render system is given
 * only a backend; the objects it draws are those created in the fixture engine's scene. Most of
 * the tests add a camera first, because world-space sprites are not drawn without one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RenderSystemTest : public testing::Test {
protected:
    // A 100 x 100 square sprite of one colour, red channel = id / 255 so the draw order can be read back.
    SpriteRenderer* AddSquare(const char* name, int id, std::string_view layer, int order) {
        auto sprite = std::make_shared<VectorSprite>(name);
        Color color = Color::FromRgba(static_cast<std::uint8_t>(id), 0, 0);
        sprite->Add(VectorShape::Polygon("square", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, color));
        auto* renderer = engine.GetScene().CreateObject(name)->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        // SetSortingLayer returns false for an unknown name, so a mistyped layer in a test shows
        // up here rather than as a puzzling draw order.
        EXPECT_TRUE(renderer->SetSortingLayer(layer));
        renderer->SetOrderInLayer(order);
        return renderer;
    }

    // The ids in the order their triangles reached the backend.
    std::vector<int> DrawnIds() const {
        // Walks the indices rather than the calls, so the order is found even when several squares
        // share one batch. Runs of the same id collapse into one entry, but an id that comes back
        // after another is listed again.
        std::vector<int> ids;
        for (const auto& call : backend.calls) {
            for (int index : call.indices) {
                // Adding 0.5 before the cast rounds to the nearest id; a red of 7 / 255 that comes
                // back as 6.9999 would otherwise be cut to 6.
                int id =
                    static_cast<int>(call.vertices[static_cast<std::size_t>(index)].color.r * 255 + 0.5f);
                if (ids.empty() || ids.back() != id) {
                    ids.push_back(id);
                }
            }
        }
        return ids;
    }

    Engine engine;
    // Must stay above `system`, which is constructed from it.
    RecordingBackend backend{540, 960};
    RenderSystem system{backend};
};

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenCreation) {
    // The orders work against the layers on purpose: "ui" has -100 and still comes last, "bg" has
    // 100 and still comes first. Within Default the orders -1, 0, 0, 5 decide, and the tie at 0
    // goes to defaultA, which was created before defaultB.
    AddSquare("ui", 1, "UI", -100);
    AddSquare("fg", 2, "Foreground", 0);
    AddSquare("default5", 3, "Default", 5);
    AddSquare("defaultA", 4, "Default", 0);
    AddSquare("bg", 5, "Background", 100);
    AddSquare("defaultB", 6, "Default", 0);
    AddSquare("defaultMinus", 7, "Default", -1);

    std::vector<std::string> names;
    for (Renderer* r : RenderSystem::SortedRenderers()) {
        names.push_back(r->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "defaultMinus", "defaultA", "defaultB", "default5", "fg",
                                               "ui"}));

    engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    system.RenderFrame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5, 7, 4, 6, 3, 2, 1}));
}

TEST_F(RenderSystemTest, SkipsInactiveAndDisabledRenderers) {
    engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    SpriteRenderer* hiddenObject = AddSquare("hidden", 1, "Default", 0);
    SpriteRenderer* disabled = AddSquare("disabled", 2, "Default", 0);
    AddSquare("shown", 3, "Default", 0);
    GameObject* parent = engine.GetScene().CreateObject("Parent");
    // The renderer's own object stays active here; it is hidden only through its inactive parent.
    hiddenObject->GetGameObject().SetParent(parent);
    parent->SetActive(false);
    disabled->SetEnabled(false);

    system.RenderFrame();
    EXPECT_EQ(DrawnIds(), std::vector<int>{3});
    parent->SetActive(true);
    system.RenderFrame();
    // The backend drops the first frame's calls when the second begins, so this is {1, 3} and not
    // {3, 1, 3}. The disabled renderer stays out.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 3}));
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheOverlayIsDrawn) {
    AddSquare("world", 1, "Default", 0);
    AddSquare("overlay", 2, "UI", 0)->SetSpace(RenderSpace::Overlay);
    system.RenderFrame();
    EXPECT_EQ(DrawnIds(), std::vector<int>{2});
    // With no camera to supply a background, the frame is cleared to opaque black.
    EXPECT_EQ(backend.clear, (Color{0, 0, 0, 1}));
}

TEST_F(RenderSystemTest, ClearsWithTheCameraBackground) {
    Camera* camera = engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor({0.25f, 0.5f, 0.75f, 1});
    system.RenderFrame();
    EXPECT_EQ(backend.clear, (Color{0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(RenderSystemTest, ClipRectBecomesPixelsInTheRenderersSpace) {
    SpriteRenderer* clipped = AddSquare("clipped", 1, "UI", 0);
    clipped->SetSpace(RenderSpace::Overlay);
    // Design units at 0.5 pixels per unit around the centre (270, 480); y flips.
    clipped->SetClipRect(Rect{{-100, -50}, {300, 150}});
    AddSquare("free", 2, "UI", 1)->SetSpace(RenderSpace::Overlay);
    system.RenderFrame();
    // The squares differ in clip, so they must arrive as two calls. The assertion also guards the
    // indexing below.
    ASSERT_EQ(backend.calls.size(), 2u);
    // Left is 270 - 100 * 0.5 = 220 and top is 480 - 150 * 0.5 = 405, taken from the rectangle's
    // upper edge because y flips. The size is 400 x 200 units, so 200 x 100 pixels.
    EXPECT_EQ(backend.calls[0].clip, (PixelRect{220, 405, 200, 100}));
    EXPECT_EQ(backend.calls[1].clip, std::nullopt);
}

TEST_F(RenderSystemTest, UnknownSortingLayerIsRefused) {
    SpriteRenderer* renderer = AddSquare("r", 1, "Foreground", 0);
    EXPECT_FALSE(renderer->SetSortingLayer("Nowhere"));
    // A refused name leaves the earlier layer in place.
    EXPECT_EQ(renderer->SortingLayer(), "Foreground");
    EXPECT_NE(Log::Recent().find("unknown sorting layer 'Nowhere'"), std::string::npos);
    EXPECT_EQ(SortingLayers::IndexOf("UI"), 3);
}

TEST_F(RenderSystemTest, NullBackendCountsTriangles) {
    // A second render system draws the same scene, so the fixture's recording backend plays no
    // part in this test.
    NullRenderBackend null(540, 960);
    RenderSystem nullSystem(null);
    engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    AddSquare("square", 1, "Default", 0);
    nullSystem.RenderFrame();
    // Two triangles of fill and a two-triangle fringe on each of the four sides.
    EXPECT_EQ(null.TriangleCount(), 10u);
    EXPECT_EQ(nullSystem.LastTriangleCount(), 10u);
}

} // namespace
