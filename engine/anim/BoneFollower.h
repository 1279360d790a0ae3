#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Bone;
class SkeletonAnimation;

// Puts its object where a bone of a skeleton is drawn: the bone's world position, rotation and scale, after
// every pose. Unbound (no bone) until the skeleton has data holding a bone of that name. Meant for a child of
// the skeleton's object, whose own scale it then keeps out of the follower's.
class BoneFollower : public Component {
public:
    void SetTarget(SkeletonAnimation* skeleton, std::string boneName);
    const std::string& BoneName() const { return _boneName; }
    SkeletonAnimation* Target() const;
    // Null until bound; binds on the way when it can.
    Bone* GetBone();

private:
    void Follow();

    Ref<SkeletonAnimation> _target;
    std::string _boneName;
    Bone* _bone = nullptr;
    Subscription _subscription;
};

} // namespace engine
