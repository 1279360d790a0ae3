#pragma once

#include "engine/core/Vector.h"

namespace engine {

class GameObject;

// 2D affine pose (with a z for depth), as a matrix a, b, c, d, tx, ty: x' = a x + c y + tx, y' = b x + d y +
// ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    // Inverse; a singular matrix (a scale of zero) inverts to identity on that axis instead of to infinity.
    Affine2 Inverse() const;
    static Affine2 FromTrs(Vec2 position, float degrees, Vec2 scale);
};

// Position, z rotation in degrees and scale of a scene object, local to its parent. World values are
// derived from the parent chain on request; the world matrix is kept until this pose, an ancestor's or the
// parent changes, so reading many world positions in a frame costs one product per object.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    GameObject& Owner() const { return *_owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    // Angles read back lie in [0, 360); the local one is stored so.
    float LocalEulerZ() const { return _localEulerZ; }
    void SetLocalEulerZ(float degrees);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float EulerZ() const;
    void SetEulerZ(float degrees);
    Vec3 LossyScale() const;

    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void Rotate(float degrees) { SetLocalEulerZ(_localEulerZ + degrees); }

    // Local-to-world of this object (its own pose included).
    Affine2 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    // Unit vectors of the object's x and y axes in the world.
    Vec2 Right() const;
    Vec2 Up() const;

    // The object was put under another parent: its world pose, and its children's, follow from the new one.
    void ParentChanged() { Invalidate(); }

private:
    void Invalidate();
    float WorldZ() const;
    float LossyScaleZ() const;

    GameObject* _owner;
    Vec3 _localPosition;
    float _localEulerZ = 0;
    Vec3 _localScale{1, 1, 1};
    // A kept world matrix implies kept ones all the way up, so invalidating stops at the first that has none.
    mutable Affine2 _world;
    mutable bool _worldKept = false;
};

} // namespace engine
