/*
 * Subscribes to a skeleton's FollowersDue event and, each time it fires, finds the named bone if
 * it is not cached and copies the bone's pose to this object's transform.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace engine {

void BoneFollower::SetTarget(SkeletonAnimation* skeleton, std::string boneName) {
    _target = skeleton;
    _boneName = std::move(boneName);
    // Dropping the cached bone makes the next GetBone search by the new name, even when the
    // skeleton is the same.
    _bone = nullptr;
    // Resetting before the null check leaves a follower without a target subscribed to nothing.
    _subscription.Reset();
    if (skeleton != nullptr) {
        _subscription = skeleton->FollowersDue.Subscribe([this] { Follow(); });
    }
}

SkeletonAnimation* BoneFollower::Target() const {
    return _target.Get();
}

Bone* BoneFollower::GetBone() {
    SkeletonAnimation* target = _target.Get();
    Skeleton* skeleton = target != nullptr ? target->GetSkeleton() : nullptr;
    // New data makes a new skeleton: the old bone is gone with it.
    if (skeleton == nullptr || (_bone != nullptr && &_bone->GetSkeleton() != skeleton)) {
        _bone = nullptr;
    }
    if (_bone == nullptr && skeleton != nullptr) {
        _bone = skeleton->FindBone(_boneName);
    }
    return _bone;
}

void BoneFollower::Follow() {
    Bone* bone = GetBone();
    if (bone == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    const Affine2 world = _target.Get()->SkeletonToWorld() * bone->World();
    Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    // The bone's pose is flat, so z is taken from the follower itself, here and in the scale
    // below.
    transform.SetPosition({world.tx, world.ty, position.z});
    transform.SetEulerZ(bone->WorldRotation());
    const Vec2 scale = bone->WorldScale();
    transform.SetLocalScale({scale.x, scale.y, transform.LocalScale().z});
}

} // namespace engine
