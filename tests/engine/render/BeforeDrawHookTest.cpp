/*
 * Checks that a callback registered to run before drawing can still change the draw order of the
 * same frame. Two squares go into the scene, a global points the callback at the first, and one
 * frame is rendered into a recording backend whose vertices show which square came first. The
 * callback takes no arguments, so globals carry its target and its call count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RecordingBackend.h"

using namespace engine;

namespace {

int g_hookCalls = 0;
Renderer* g_toRaise = nullptr;

void RaiseBeforeDrawing() {
    ++g_hookCalls;
    if (g_toRaise != nullptr) {
        g_toRaise->SetOrderInLayer(100);
    }
}

// The red value is a tag: 1 becomes 1/255 in the vertex colour, and multiplying by 255 gets it
// back.
SpriteRenderer* AddOverlaySquare(Engine& engine, std::uint8_t red, int order) {
    auto sprite = std::make_shared<VectorSprite>("Square");
    sprite->Add(VectorShape::Polygon("square", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}},
                                     Color::FromRgba(red, 0, 0)));
    auto* renderer = engine.GetScene().CreateObject("Square")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSpace(RenderSpace::Overlay);
    renderer->SetOrderInLayer(order);
    return renderer;
}

// The hook stays for the rest of the process; with nothing to raise it only counts.
TEST(BeforeDrawHookTest, RunsOncePerFrameBeforeTheRenderersAreSorted) {
    Engine engine;
    RecordingBackend backend{540, 960};
    RenderSystem rendering{backend};
    SpriteRenderer* first = AddOverlaySquare(engine, 1, 0);
    AddOverlaySquare(engine, 2, 1);
    RenderSystem::AddBeforeDrawHook(&RaiseBeforeDrawing);
    // The same function is added twice on purpose: the count below still has to grow by one only.
    RenderSystem::AddBeforeDrawHook(&RaiseBeforeDrawing);
    const int callsBefore = g_hookCalls;
    g_toRaise = first;
    rendering.RenderFrame();
    // Cleared while the engine still exists, because the hook outlives this test and would
    // otherwise use a dangling pointer in a later frame.
    g_toRaise = nullptr;

    EXPECT_EQ(g_hookCalls, callsBefore + 1);
    ASSERT_FALSE(backend.calls.empty());
    const std::vector<Vertex>& vertices = backend.calls.front().vertices;
    ASSERT_FALSE(vertices.empty());
    EXPECT_NEAR(vertices.front().color.r * 255, 2, 0.5) << "the raised square draws last";
    EXPECT_NEAR(backend.calls.back().vertices.back().color.r * 255, 1, 0.5);
}

} // namespace
