/*
 * Feeds a small scene to the debug overlay and searches the vertices it produces for the expected
 * places and colours. The overlay writes into a plain GeometryBuilder, so nothing has to be
 * rendered. Bodies are kinematic or float without gravity, so after the single frame they are
 * still where the checks look for them.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsDebugOverlay.h"
#include "engine/render/GeometryBuilder.h"

using physicstest::PhysicsTest;

class PhysicsDebugOverlayTest : public PhysicsTest {};

// The overlay draws every collider where the world has it: a box at x 100 lands around x 100, a trigger
// circle in its own colour, and a joint's anchor in red.
TEST_F(PhysicsDebugOverlayTest, DrawsCollidersAndJointsWhereTheyAre) {
    engine::GameObject* crate = Create("Crate", {100, 0});
    Body(crate, engine::RigidbodyType2D::Kinematic);
    Box(crate, {40, 40});
    engine::GameObject* sensor = Create("Sensor", {-200, 50});
    Body(sensor, engine::RigidbodyType2D::Kinematic);
    Circle(sensor, 20, true);
    engine::GameObject* arm = Create("Arm", {100, 60});
    Body(arm, engine::RigidbodyType2D::Dynamic);
    Box(arm, {10, 40});
    // No anchor is set, and the check below expects it at the arm's own position, (100, 60).
    arm->AddComponent<engine::HingeJoint2D>()->SetConnectedBody(crate->GetComponent<engine::Rigidbody2D>());
    Frames(1);

    auto* overlay = Create("Overlay")->AddComponent<engine::PhysicsDebugOverlay>();
    engine::GeometryBuilder builder;
    overlay->BuildGeometry(builder, engine::RenderView{});
    // Without vertices the search below finds nothing, which would let the final check pass for
    // the wrong reason.
    ASSERT_GT(builder.TriangleCount(), 0u);

    // Looks at vertices, not at the area the triangles cover, so the points asked for have to lie
    // on a corner or an outline. The distance is the slack allowed around them.
    auto near = [&](engine::Vec2 at, float within, auto colourTest) {
        return std::any_of(builder.Vertices().begin(), builder.Vertices().end(),
                           [&](const engine::Vertex& v) {
                               return engine::Vec2::Distance(v.position, at) < within && colourTest(v.color);
                           });
    };
    auto anyColour = [](engine::Color) { return true; };
    // Ranges instead of exact values, so a slight change of shade does not break the test.
    auto yellow = [](engine::Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.2f; };
    auto red = [](engine::Color c) { return c.r > 0.9f && c.g < 0.3f && c.b < 0.3f; };
    EXPECT_TRUE(near({120, 20}, 4, anyColour)) << "a corner of the crate";
    EXPECT_TRUE(near({-200, 70}, 4, yellow)) << "the top of the trigger circle";
    EXPECT_TRUE(near({100, 60}, 6, red)) << "the joint's anchor";
    EXPECT_FALSE(near({0, -300}, 50, anyColour)) << "nothing drawn where there is nothing";
}
