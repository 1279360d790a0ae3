/*
 * Finds the camera in use and converts points between the world and screen pixels. Cameras enter a
 * shared list when constructed and leave it when destroyed, and Main picks from that list. Every
 * conversion goes through the one matrix built from the camera's placement and a ScreenFit; the
 * overloads without a fit read the current one at each call, so results follow a change of screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ScreenFit.h"

namespace engine {

namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::Main() {
    for (Camera* camera : Cameras()) {
        if (camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

Vec2 Camera::ViewSize() const {
    return ScreenFit::Current().FittedSize();
}

float Camera::OrthographicSize() const {
    return ViewSize().y * 0.5f;
}

float Camera::PixelsPerUnit() const {
    return ScreenFit::Current().PixelsPerUnit();
}

// The inverse of the camera's placement is applied first, then the fit. An unrotated camera at
// (100, 0) sees the world point (130, 0) at (30, 0) in design units. The scale is fixed at 1, so
// scaling the object does not zoom.
Affine2 Camera::WorldToScreenMatrix(const ScreenFit& fit) const {
    const Transform& t = GetTransform();
    Affine2 cameraToWorld = Affine2::FromTrs(t.Position().XY(), t.EulerZ(), {1, 1});
    return fit.DesignToScreen() * cameraToWorld.Inverse();
}

Affine2 Camera::WorldToScreenMatrix() const {
    return WorldToScreenMatrix(ScreenFit::Current());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = WorldToScreenMatrix().Apply(world.XY());
    return {p.x, p.y, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 p = WorldToScreenMatrix().Inverse().Apply(screen.XY());
    return {p.x, p.y, screen.z};
}

} // namespace engine
