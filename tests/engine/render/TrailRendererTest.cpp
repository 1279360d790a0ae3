#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr double TrailFrameTime = 1.0 / 60;

// An object that flies right at 600 units a second while `moving`, carrying a trail of 0.2 s.
class TrailRendererTest : public testing::Test {
protected:
    void SetUp() override {
        object = engine.GetScene().CreateObject("Spear");
        trail = object->AddComponent<TrailRenderer>();
        trail->SetTime(0.2f);
        trail->SetWidth(20);
        trail->SetMinVertexDistance(5);
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            if (moving) {
                object->GetTransform().Translate({600 * static_cast<float>(TrailFrameTime), 0, 0});
            }
            engine.Frame(TrailFrameTime);
        }
    }
    GeometryBuilder Draw() const {
        GeometryBuilder builder;
        trail->BuildGeometry(builder, RenderView{});
        return builder;
    }

    Engine engine;
    GameObject* object = nullptr;
    TrailRenderer* trail = nullptr;
    bool moving = true;
};

TEST_F(TrailRendererTest, KeepsTheRecentPathOnly) {
    RunFrames(60);
    // 10 units a frame, each point kept for 0.2 s: the last 12 frames' points, all behind the object.
    const auto& points = trail->Points();
    ASSERT_GE(points.size(), 11u);
    ASSERT_LE(points.size(), 13u);
    const float x = object->GetTransform().Position().x;
    EXPECT_GE(points.front().position.x, x - 125);
    EXPECT_LE(points.back().position.x, x);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const auto& a, const auto& b) { return a.position.x < b.position.x; }));
}

TEST_F(TrailRendererTest, NarrowsAndFadesFromTheObjectBack) {
    RunFrames(30);
    GeometryBuilder builder = Draw();
    ASSERT_FALSE(builder.Vertices().empty());
    // Across the ribbon at the object it is the full width and colour; at its old end nearly nothing.
    const float x = object->GetTransform().Position().x;
    float headWidth = 0, tailWidth = 0, headAlpha = 0, tailAlpha = 0;
    for (const Vertex& v : builder.Vertices()) {
        // Screen y is down; the ribbon lies along y = 0.
        float half = std::fabs(v.position.y);
        if (std::fabs(v.position.x - x) < 0.01f) {
            headWidth = std::max(headWidth, half * 2);
            headAlpha = std::max(headAlpha, v.color.a);
        } else if (v.position.x < x - 100) {
            tailWidth = std::max(tailWidth, half * 2);
            tailAlpha = std::max(tailAlpha, v.color.a);
        }
    }
    EXPECT_NEAR(headWidth, 20 + GeometryBuilder::Fringe, 0.01f);
    EXPECT_FLOAT_EQ(headAlpha, 1);
    EXPECT_GT(tailWidth, 0);
    EXPECT_LT(tailWidth, 6);
    EXPECT_LT(tailAlpha, 0.25f);
}

TEST_F(TrailRendererTest, AYoungTrailIsAlreadyPointedAtItsOldEnd) {
    RunFrames(3);
    GeometryBuilder builder = Draw();
    ASSERT_FALSE(builder.Vertices().empty());
    const float start = trail->Points().front().position.x;
    for (const Vertex& v : builder.Vertices()) {
        if (std::fabs(v.position.x - start) < 0.01f) {
            // Only the fringe's width at the very first point.
            EXPECT_LE(std::fabs(v.position.y), GeometryBuilder::Fringe + 0.01f);
        }
    }
}

TEST_F(TrailRendererTest, FadesAwayWhenTheObjectStops) {
    RunFrames(30);
    moving = false;
    RunFrames(6);
    EXPECT_FALSE(trail->Points().empty());
    RunFrames(7);
    EXPECT_TRUE(trail->Points().empty());
    EXPECT_TRUE(Draw().Vertices().empty());
}

TEST_F(TrailRendererTest, AReusedObjectStartsAFreshTrail) {
    RunFrames(30);
    object->SetActive(false);
    EXPECT_TRUE(trail->Points().empty());
    object->GetTransform().SetPosition({-500, 300, 0});
    object->SetActive(true);
    RunFrames(1);
    // No streak back to where it was: every point is near its new place.
    for (const auto& p : trail->Points()) {
        EXPECT_LT(Vec2::Distance(p.position, {-500, 300}), 20);
    }
}

TEST_F(TrailRendererTest, HoldsWhileGameTimeIsStopped) {
    RunFrames(30);
    const std::size_t count = trail->Points().size();
    engine.Clock().SetTimeScale(0);
    moving = false;
    RunFrames(60);
    EXPECT_EQ(trail->Points().size(), count);
}

} // namespace
