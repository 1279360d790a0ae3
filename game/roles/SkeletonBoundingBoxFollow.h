#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Skeleton;
} // namespace engine

namespace game {

// Turns the bounding boxes of one bone into trigger polygons on "[BoundingBox]" + name children of the bone
// follower's object, and rewrites their points at the end of every frame so that the hit zones match the
// drawn pose before the next physics step. Children a template already holds are reused with their tag,
// layer and collider.
class SkeletonBoundingBoxFollow : public engine::Component {
public:
    engine::Ref<engine::BoneFollower> UtilityBone;

    void OnEnable() override;

private:
    struct SlotBoxes {
        std::size_t slot;
        std::vector<const engine::SkeletonData::Attachment*> boxes;
    };

    void EndOfFrame();
    // Collects the bone's boxes once it is bound; a bone without any leaves the table empty.
    void Init(engine::BoneFollower& follower);
    void Follow(engine::BoneFollower& follower, engine::Skeleton& skeleton);

    std::vector<SlotBoxes> _boundingBoxTable;
    // The data the table points into, held so that its boxes outlive a change of the skeleton's data.
    std::shared_ptr<const engine::SkeletonData> _collectedFrom;
    bool _registered = false;
};

} // namespace game
