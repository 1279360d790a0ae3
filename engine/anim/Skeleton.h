#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

namespace engine {

class Skeleton;

// A posed bone: its local transform (set by animations) and its transform in the skeleton's space, kept up
// to date by Skeleton::UpdateWorldTransform.
class Bone {
public:
    Bone(Skeleton& skeleton, std::size_t index) : _skeleton(&skeleton), _index(index) {}

    Skeleton& GetSkeleton() const { return *_skeleton; }
    const SkeletonData::BoneData& Data() const;
    std::size_t Index() const { return _index; }

    Vec2 Position() const { return _position; }
    float Rotation() const { return _rotation; }
    Vec2 Scale() const { return _scale; }
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    void SetScale(Vec2 scale);

    // In the skeleton's space, as of the last world update.
    const Affine2& World() const { return _world; }
    Vec2 WorldPosition() const { return {_world.tx, _world.ty}; }
    float WorldRotation() const;
    Vec2 WorldScale() const;

private:
    friend class Skeleton;

    Skeleton* _skeleton;
    std::size_t _index;
    Vec2 _position;
    float _rotation = 0;
    Vec2 _scale{1, 1};
    Affine2 _world;
};

// A slot in draw order: the bone it hangs on, its colour and the attachment it shows (none is null).
class Slot {
public:
    Slot(const SkeletonData::SlotData& data, Bone& bone) : _data(&data), _bone(&bone) {}

    const SkeletonData::SlotData& Data() const { return *_data; }
    Bone& GetBone() const { return *_bone; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    const SkeletonData::Attachment* Attachment() const { return _attachment; }
    void SetAttachment(const SkeletonData::Attachment* attachment) { _attachment = attachment; }

private:
    const SkeletonData::SlotData* _data;
    Bone* _bone;
    Color _color;
    const SkeletonData::Attachment* _attachment = nullptr;
};

// One posed instance of a SkeletonData. Bones and slots keep their addresses for the skeleton's life. World
// transforms are recomputed on demand, only after a bone changed.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *_data; }
    // For holders of attachment pointers, which stay valid while the data does.
    const std::shared_ptr<const SkeletonData>& SharedData() const { return _data; }
    std::vector<Bone>& Bones() { return _bones; }
    const std::vector<Bone>& Bones() const { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }
    Bone* FindBone(std::string_view name);
    std::optional<std::size_t> FindSlotIndex(std::string_view name) const { return _data->FindSlot(name); }

    // The skin set on this skeleton, null when none was; attachments are then looked up in the default skin.
    const SkeletonData::Skin* Skin() const { return _skin; }
    // Null, or a skin of the data; a name the data lacks is logged and changes nothing.
    void SetSkin(std::string_view name);
    const SkeletonData::Attachment* FindAttachment(std::size_t slot, std::string_view name) const;

    // Bones, slot colours and attachments back to the data's setup values.
    void SetToSetupPose();
    // Poses the animation at a time (wrapped when looping, held at its end otherwise), blended over the
    // current pose by alpha (1 replaces it). Attachments switch only when alpha is at least a half.
    void Apply(const SkeletonData::Animation& animation, float time, bool loop, float alpha);

    void UpdateWorldTransform();
    void MarkPoseChanged() { _worldDirty = true; }

    // A bounding box's vertices in its slot's bone space.
    static const std::vector<Vec2>& BoxVertices(const SkeletonData::Attachment& box) { return box.vertices; }

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    const SkeletonData::Skin* _skin = nullptr;
    bool _worldDirty = true;
};

} // namespace engine
