/*
 * Turns a scene object's local position, z angle and scale into world values and back. The x and y
 * part goes through a 2D matrix that LocalToWorld builds from the parent chain and keeps, while
 * depth and the world angle are worked out by separate walks up the chain. Setters change only the
 * local pose and then drop the kept matrices through Invalidate; the world setters first convert
 * their value through the parent.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

constexpr float SingularEpsilon = 1e-12f;

// Stops NaN and infinity before they are stored; once in a local pose they would spread into the
// world matrix of the objects below it.
bool IsFinite(Vec3 v, const char* what) {
    if (v.IsFinite()) {
        return true;
    }
    Log::Warning("ignored a non-finite {}", what);
    return false;
}

// A scale of zero gives 0, so InverseTransformPoint answers local z 0 instead of infinity.
float SafeInverse(float v) {
    return std::fabs(v) < SingularEpsilon ? 0.0f : 1.0f / v;
}

// Under a mirrored parent (flipped on one axis) a child's turn shows the other way round.
bool IsMirrored(const Transform& t) {
    Affine2 m = t.LocalToWorld();
    // The sign of the determinant: a scale of (-1, 1) makes it negative, while (-1, -1) leaves it
    // positive because two flips cancel.
    return m.a * m.d - m.b * m.c < 0;
}

} // namespace

// The product applies o first and this matrix second, which is why LocalToWorld multiplies parent
// * local and not the reverse.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < SingularEpsilon) {
        return {1, 0, 0, 1, -tx, -ty};
    }
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The translation is undone after the inverse turn and scale, so it passes through the new
    // matrix. With scale 2 and tx 6, r.a is 0.5 and r.tx is -3: world 10 maps to 5 - 3 = 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Scales, then turns, then moves. With position (5, 0), 90 degrees and scale (2, 1), the point (1,
// 0) becomes (2, 0), then (0, 2), then (5, 2).
Affine2 Affine2::FromTrs(Vec2 position, float degrees, Vec2 scale) {
    float rad = degrees * Mathf::Deg2Rad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Transform* Transform::Parent() const {
    GameObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::Invalidate() {
    // Nothing below can hold a kept matrix either, as LocalToWorld fills the ancestors' first, so
    // the walk may end here.
    if (!_worldKept) {
        return;
    }
    _worldKept = false;
    for (GameObject* child : _owner->Children()) {
        child->GetTransform().Invalidate();
    }
}

void Transform::SetLocalPosition(Vec3 position) {
    if (IsFinite(position, "position")) {
        _localPosition = position;
        Invalidate();
    }
}

void Transform::SetLocalEulerZ(float degrees) {
    if (std::isfinite(degrees)) {
        _localEulerZ = Mathf::NormalizeAngle(degrees);
        Invalidate();
    }
}

void Transform::SetLocalScale(Vec3 scale) {
    if (IsFinite(scale, "scale")) {
        _localScale = scale;
        Invalidate();
    }
}

Affine2 Transform::LocalToWorld() const {
    if (!_worldKept) {
        Affine2 local = Affine2::FromTrs(_localPosition.XY(), _localEulerZ, _localScale.XY());
        const Transform* parent = Parent();
        _world = parent != nullptr ? parent->LocalToWorld() * local : local;
        _worldKept = true;
    }
    return _world;
}

float Transform::WorldZ() const {
    const Transform* parent = Parent();
    // The matrix has no z, so depth is summed up the chain on each call. A local z of 3 under a
    // root at z 10 with z scale 2 gives 10 + 3 * 2 = 16.
    return parent != nullptr ? parent->WorldZ() + _localPosition.z * parent->LossyScaleZ() : _localPosition.z;
}

float Transform::LossyScaleZ() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScaleZ() * _localScale.z : _localScale.z;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return _localPosition;
    }
    return parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vec3 position) {
    if (!IsFinite(position, "position")) {
        return;
    }
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Invalidate();
}

float Transform::EulerZ() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return _localEulerZ;
    }
    float local = IsMirrored(*parent) ? -_localEulerZ : _localEulerZ;
    return Mathf::NormalizeAngle(parent->EulerZ() + local);
}

void Transform::SetEulerZ(float degrees) {
    if (!std::isfinite(degrees)) {
        return;
    }
    const Transform* parent = Parent();
    if (parent == nullptr) {
        SetLocalEulerZ(degrees);
        return;
    }
    // Undoes EulerZ. For a wanted 10 under a parent at 30 the turn is -20, stored as 340; under a
    // mirrored parent 20 is stored, and EulerZ reads 30 - 20 = 10.
    float turn = degrees - parent->EulerZ();
    SetLocalEulerZ(IsMirrored(*parent) ? -turn : turn);
}

// The lengths of the object's own axes in the world, so that a child turned across a stretched parent reads
// the stretch on the right axis; the signs are the flips along the chain.
Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return _localScale;
    }
    // The product supplies only the signs, since hypot loses them. A child of scale 1 turned 90
    // degrees under a parent of scale (2, 1) reads (1, 2).
    Vec3 flips = Vec3::Scale(parent->LossyScale(), _localScale);
    Affine2 world = LocalToWorld();
    return {std::copysign(std::hypot(world.a, world.b), flips.x),
            std::copysign(std::hypot(world.c, world.d), flips.y), LossyScaleZ()};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = LocalToWorld().Apply(local.XY());
    return {p.x, p.y, WorldZ() + local.z * LossyScaleZ()};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = LocalToWorld().Inverse().Apply(world.XY());
    return {p.x, p.y, (world.z - WorldZ()) * SafeInverse(LossyScaleZ())};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    // Uses the world angle alone, so scale never changes the length of the result.
    float rad = EulerZ() * Mathf::Deg2Rad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

Vec2 Transform::Right() const {
    return TransformDirection({1, 0});
}
Vec2 Transform::Up() const {
    return TransformDirection({0, 1});
}

} // namespace engine
