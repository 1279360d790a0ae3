/*
 * Keeps polygon colliders in step with the bounding boxes of the bone that a BoneFollower tracks.
 * OnEnable hooks EndOfFrame into the skeleton system; each call there drops a table built from
 * other skeleton data, has Init fill an empty one, and lets Follow write the points to the child
 * objects. The table holds bare pointers into the skeleton data, so it must be used only together
 * with the data in _collectedFrom.
 */
#include "game/roles/SkeletonBoundingBoxFollow.h"

#include <string>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/BoundingBoxColliders.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"

namespace game {

void SkeletonBoundingBoxFollow::OnEnable() {
    // Enabling the component again must not add a second callback, which would do the work twice a
    // frame.
    if (!_registered) {
        engine::SkeletonSystem::Of(engine::Engine::Get()).AddFrameEnd(*this, [this] { EndOfFrame(); });
        _registered = true;
    }
}

void SkeletonBoundingBoxFollow::EndOfFrame() {
    engine::BoneFollower* follower = UtilityBone.Get();
    if (follower == nullptr) {
        return;
    }
    // New data on the skeleton is a new skeleton: its boxes are collected afresh.
    if (engine::Bone* bone = follower->GetBone();
        bone != nullptr && bone->GetSkeleton().SharedData() != _collectedFrom) {
        // Cleared before Init replaces _collectedFrom, so the old pointers are gone before the
        // data they point into can be released.
        _boundingBoxTable.clear();
    }
    // An empty table means not collected yet or nothing found, so Init is tried again each frame
    // until the bone is bound and has boxes.
    if (_boundingBoxTable.empty()) {
        Init(*follower);
    }
    if (engine::Bone* bone = follower->GetBone(); bone != nullptr && !_boundingBoxTable.empty()) {
        Follow(*follower, bone->GetSkeleton());
    }
}

void SkeletonBoundingBoxFollow::Init(engine::BoneFollower& follower) {
    engine::Bone* bone = follower.GetBone();
    if (bone == nullptr) {
        return;
    }
    engine::Skeleton& skeleton = bone->GetSkeleton();
    _collectedFrom = skeleton.SharedData();
    // The skin set on the skeleton wins; the data's default skin serves only when none is set.
    const engine::SkeletonData::Skin* skin =
        skeleton.Skin() != nullptr ? skeleton.Skin() : skeleton.Data().DefaultSkin();
    if (skin == nullptr) {
        return;
    }
    for (const engine::Slot& slot : skeleton.Slots()) {
        // Compared by address: only slots on this very bone count, not those on its child bones.
        if (&slot.GetBone() != bone) {
            continue;
        }
        const auto index = skeleton.FindSlotIndex(slot.Data().name);
        SlotBoxes entry{*index, {}};
        for (const engine::SkeletonData::Attachment* attachment : skin->AttachmentsOf(*index)) {
            if (attachment->IsBoundingBox()) {
                entry.boxes.push_back(attachment);
            }
        }
        // Slots without boxes are left out, so a table that is not empty has something to follow.
        if (!entry.boxes.empty()) {
            _boundingBoxTable.push_back(std::move(entry));
        }
    }
}

void SkeletonBoundingBoxFollow::Follow(engine::BoneFollower& follower, engine::Skeleton& skeleton) {
    engine::GameObject& holder = follower.GetGameObject();
    for (const SlotBoxes& entry : _boundingBoxTable) {
        for (const engine::SkeletonData::Attachment* box : entry.boxes) {
            skeleton.UpdateWorldTransform();
            const std::vector<engine::Vec2>& points = engine::Skeleton::BoxVertices(*box);
            engine::GameObject* child =
                holder.FindChild(std::string(engine::BoundingBoxColliders::ChildPrefix) + box->name);
            // Three cases: no child yet, so one is made; a child with a polygon, whose points are
            // replaced; a child without one, which is given a collider.
            if (child == nullptr) {
                engine::BoundingBoxColliders::CreateChild(holder, box->name, points);
            } else if (auto* collider = child->GetComponent<engine::PolygonCollider2D>()) {
                engine::BoundingBoxColliders::SetPoints(*collider, points);
            } else {
                engine::BoundingBoxColliders::AddTo(*child, points);
            }
        }
    }
}

} // namespace game
