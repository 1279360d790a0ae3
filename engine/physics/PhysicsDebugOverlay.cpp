/*
 * Draws the physics world's colliders and joints as screen-space strokes and discs. Each build
 * takes a fresh snapshot from the world, maps its world-unit points through the view, and hands
 * them to the geometry builder; nothing is kept between frames.
 */
#include "engine/physics/PhysicsDebugOverlay.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GeometryBuilder.h"

namespace engine {

namespace {

// Applied after the mapping to screen, so zooming does not change it.
constexpr float LineWidth = 2.0f;
constexpr float AnchorRadius = 4.0f;
constexpr int CircleSegments = 24;

// The order of tests matters: a sleeping trigger stays yellow, and a kinematic body parked asleep
// shows grey, not cyan.
Color ColorOf(const PhysicsDebugShapes::Shape& shape) {
    if (shape.trigger) {
        return {1.0f, 0.85f, 0.1f, 0.9f};
    }
    if (!shape.awake) {
        return {0.6f, 0.6f, 0.6f, 0.8f};
    }
    return shape.dynamic ? Color{0.2f, 0.9f, 0.3f, 0.9f} : Color{0.2f, 0.8f, 1.0f, 0.9f};
}

std::vector<Vec2> Outline(const PhysicsDebugShapes::Shape& shape, const Affine2& toScreen) {
    std::vector<Vec2> points;
    if (shape.circle) {
        for (int i = 0; i < CircleSegments; ++i) {
            // Steps of 15 degrees: i = 6 gives 90. The last point is at 345, since the closed
            // stroke joins it to the first.
            float angle = 2.0f * Mathf::Pi * static_cast<float>(i) / CircleSegments;
            Vec2 rim = shape.centre + Vec2{std::cos(angle), std::sin(angle)} * shape.radius;
            points.push_back(toScreen.Apply(rim));
        }
    } else {
        for (Vec2 corner : shape.points) {
            points.push_back(toScreen.Apply(corner));
        }
    }
    return points;
}

} // namespace

PhysicsDebugOverlay::PhysicsDebugOverlay() {
    SetSortingLayer("UI");
    SetOrderInLayer(1 << 20);
}

void PhysicsDebugOverlay::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    // TryGet, unlike Get, does not create a world just to draw it.
    PhysicsWorld* world = PhysicsWorld::TryGet();
    if (world == nullptr) {
        return;
    }
    // Syncs bodies and colliders with their transforms first, so shapes match the current poses.
    PhysicsDebugShapes shapes = world->DebugShapes();
    for (const PhysicsDebugShapes::Shape& shape : shapes.shapes) {
        std::vector<Vec2> outline = Outline(shape, view.worldToScreen);
        if (outline.size() >= 2) {
            builder.Stroke(outline, true, LineWidth, ColorOf(shape));
        }
    }
    const Color jointColor{1.0f, 0.25f, 0.2f, 0.95f};
    for (const PhysicsDebugShapes::Joint& joint : shapes.joints) {
        Vec2 a = view.worldToScreen.Apply(joint.anchor);
        Vec2 b = view.worldToScreen.Apply(joint.connectedAnchor);
        builder.FillCircle(a, AnchorRadius, jointColor);
        const Vec2 line[] = {a, b};
        builder.Stroke(line, false, LineWidth, jointColor);
    }
}

} // namespace engine
