/*
 * Turns shared, read-only animation data into one posed skeleton. The constructor builds a bone
 * and a slot for each data entry and puts them in the setup pose; Apply then samples key lists and
 * blends the results into local transforms, slot colours and attachments. Changes to a bone's
 * local transform only set a shared dirty flag. World values stay stale until UpdateWorldTransform
 * runs, so it has to follow posing and come before any world value is read.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

// The key pair around the time, and how far between them it is; a time past the ends holds the end key.
template <typename Value, typename Lerp>
Value Sample(const std::vector<SkeletonData::Key<Value>>& keys, float time, Lerp lerp) {
    // The keys must not be empty; Apply tests that before each call. Past both end checks the time
    // lies strictly between the first and last key, so upper_bound returns neither the first key
    // nor the end, and next - 1 exists.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Keys sharing a time make a jump: with keys at 0, 1, 1 and 2, time 0.5 blends towards the
    // first key at 1, while time 1 starts from the second with t = 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const SkeletonData::Key<Value>& key) { return t < key.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float t = span > 0 ? (time - prev->time) / span : 1;
    return lerp(prev->value, next->value, t);
}

// The attachment key in force at the time: the last one at or before it.
const std::string* SteppedAttachment(const std::vector<SkeletonData::Key<std::string>>& keys, float time) {
    // Stays null before the first key, which leaves the slot as it is. A key with an empty name
    // differs: it returns a valid pointer and hides the attachment.
    const std::string* value = nullptr;
    for (const auto& key : keys) {
        if (key.time > time) {
            break;
        }
        value = &key.value;
    }
    return value;
}

float LerpFloat(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec2 LerpVec(Vec2 a, Vec2 b, float t) {
    return {LerpFloat(a.x, b.x, t), LerpFloat(a.y, b.y, t)};
}

Color LerpColor(Color a, Color b, float t) {
    return {LerpFloat(a.r, b.r, t), LerpFloat(a.g, b.g, t), LerpFloat(a.b, b.b, t), LerpFloat(a.a, b.a, t)};
}

// Blends rotations the short way round.
float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the delta is -340, then 20, so t = 0.5 gives 360. The result is not wrapped
    // into one turn.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) {
        delta -= 360;
    } else if (delta < -180) {
        delta += 360;
    }
    return from + delta * t;
}

} // namespace

const SkeletonData::BoneData& Bone::Data() const {
    return _skeleton->Data().Bones()[_index];
}

void Bone::SetPosition(Vec2 position) {
    _position = position;
    _skeleton->MarkPoseChanged();
}

void Bone::SetRotation(float degrees) {
    _rotation = degrees;
    _skeleton->MarkPoseChanged();
}

void Bone::SetScale(Vec2 scale) {
    _scale = scale;
    _skeleton->MarkPoseChanged();
}

float Bone::WorldRotation() const {
    return std::atan2(_world.b, _world.a) * Mathf::Rad2Deg;
}

Vec2 Bone::WorldScale() const {
    // The x scale is a length and so never negative; a mirrored bone shows in the sign of y. With
    // a = 2, d = -3 and b = c = 0, the determinant is -6 and the result is (2, -3).
    const float sx = std::sqrt(_world.a * _world.a + _world.b * _world.b);
    const float det = _world.a * _world.d - _world.b * _world.c;
    const float sy = sx > 0 ? det / sx : std::sqrt(_world.c * _world.c + _world.d * _world.d);
    return {sx, sy};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Bones come first because each slot keeps a pointer to its bone. Growing _bones later could
    // move them and leave those pointers dangling.
    _bones.reserve(_data->Bones().size());
    for (std::size_t i = 0; i < _data->Bones().size(); ++i) {
        _bones.emplace_back(*this, i);
    }
    _slots.reserve(_data->Slots().size());
    for (const SkeletonData::SlotData& slot : _data->Slots()) {
        _slots.emplace_back(slot, _bones[slot.bone]);
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    auto index = _data->FindBone(name);
    return index ? &_bones[*index] : nullptr;
}

void Skeleton::SetSkin(std::string_view name) {
    if (name.empty()) {
        _skin = nullptr;
        return;
    }
    const SkeletonData::Skin* skin = _data->FindSkin(name);
    if (skin == nullptr) {
        Log::Warning("skeleton has no skin named '{}'", name);
        return;
    }
    // Slots keep what they show; the new skin counts from the next FindAttachment call.
    _skin = skin;
}

const SkeletonData::Attachment* Skeleton::FindAttachment(std::size_t slot, std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    // The set skin overrides the default one name by name, so it may hold just the attachments
    // that differ.
    if (_skin != nullptr) {
        if (const SkeletonData::Attachment* found = _skin->Find(slot, name)) {
            return found;
        }
    }
    const SkeletonData::Skin* fallback = _data->DefaultSkin();
    return fallback != nullptr ? fallback->Find(slot, name) : nullptr;
}

void Skeleton::SetToSetupPose() {
    for (Bone& bone : _bones) {
        const SkeletonData::BoneData& data = bone.Data();
        bone._position = data.position;
        bone._rotation = data.rotation;
        bone._scale = data.scale;
    }
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].SetColor(_slots[i].Data().color);
        _slots[i].SetAttachment(FindAttachment(i, _slots[i].Data().attachment));
    }
    _worldDirty = true;
}

void Skeleton::Apply(const SkeletonData::Animation& animation, float time, bool loop, float alpha) {
    // Time 2.5 in a 2 second loop samples 0.5. A zero duration is left out because fmod by zero
    // gives NaN.
    if (loop && animation.duration > 0) {
        time = std::fmod(time, animation.duration);
    }
    for (const SkeletonData::BoneTimeline& timeline : animation.bones) {
        Bone& bone = _bones[timeline.bone];
        const SkeletonData::BoneData& setup = bone.Data();
        if (!timeline.rotate.empty()) {
            // Keys are relative to the setup pose: setup 30 and key 15 give 45, and a current 25
            // at alpha 0.5 becomes 35. Translation adds likewise, while scale multiplies.
            const float target = setup.rotation + Sample(timeline.rotate, time, LerpFloat);
            bone._rotation = LerpAngle(bone._rotation, target, alpha);
        }
        if (!timeline.translate.empty()) {
            const Vec2 target = setup.position + Sample(timeline.translate, time, LerpVec);
            bone._position = LerpVec(bone._position, target, alpha);
        }
        if (!timeline.scale.empty()) {
            const Vec2 factor = Sample(timeline.scale, time, LerpVec);
            bone._scale = LerpVec(bone._scale, {setup.scale.x * factor.x, setup.scale.y * factor.y}, alpha);
        }
    }
    for (const SkeletonData::SlotTimeline& timeline : animation.slots) {
        Slot& slot = _slots[timeline.slot];
        if (!timeline.color.empty()) {
            slot.SetColor(LerpColor(slot.GetColor(), Sample(timeline.color, time, LerpColor), alpha));
        }
        if (alpha >= 0.5f) {
            if (const std::string* name = SteppedAttachment(timeline.attachment, time)) {
                slot.SetAttachment(FindAttachment(timeline.slot, *name));
            }
        }
    }
    _worldDirty = true;
}

void Skeleton::UpdateWorldTransform() {
    if (!_worldDirty) {
        return;
    }
    // One pass is enough because the reader puts each parent before its children, so the parent's
    // world transform is already new here.
    for (Bone& bone : _bones) {
        const Affine2 local = Affine2::FromTrs(bone._position, bone._rotation, bone._scale);
        const auto& parent = bone.Data().parent;
        bone._world = parent ? _bones[*parent]._world * local : local;
    }
    _worldDirty = false;
}

} // namespace engine
