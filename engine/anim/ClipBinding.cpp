/*
 * Ties the tracks of a clip to the objects they animate, then writes sampled values to those
 * objects. Bind looks up each track's target and stores the results in track order, so Apply can
 * pair target i with track i of the same clip. A target that was not found keeps its slot as a
 * null reference, which the later steps skip. For a cross-fade, CaptureBlendStart has to run after
 * Bind, which resets the captured values, and before the first Apply with a weight below 1.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSpriteSource.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

template <typename T>
GameObject* FindTarget(GameObject& root, const AnimationClip& clip, const AnimationTrack<T>& track,
                       std::string_view property) {
    GameObject* target = root.Find(track.path);
    if (target == nullptr) {
        Log::Warning("animation clip '{}' on '{}': no object at path '{}' for its {} track", clip.Name(),
                     root.Path(), track.path, property);
    }
    return target;
}

template <typename T>
std::vector<Ref<GameObject>> FindTargets(GameObject& root, const AnimationClip& clip,
                                         const std::vector<AnimationTrack<T>>& tracks,
                                         std::string_view property) {
    std::vector<Ref<GameObject>> targets;
    targets.reserve(tracks.size());
    for (const AnimationTrack<T>& track : tracks) {
        // A failed lookup is stored as well; leaving it out would shift the later targets onto the
        // wrong tracks.
        targets.emplace_back(FindTarget(root, clip, track, property));
    }
    return targets;
}

// From x 2 to x 6, a weight of 0.25 gives 3. From weight 1 up the pose is returned as it is, so
// the captured start no longer matters.
Vec2 Blend(Vec2 start, Vec2 pose, float weight) {
    return weight < 1 ? start + (pose - start) * weight : pose;
}

// Blends along the turn from DeltaAngle, because a plain difference would take 350 to 10 degrees
// backwards through 180.
float BlendAngle(float start, float pose, float weight) {
    return weight < 1 ? start + Mathf::DeltaAngle(start, pose) * weight : pose;
}

} // namespace

// Each list is cleared or replaced before it is filled, so binding again drops the targets of the
// previous clip.
void ClipBinding::Bind(const AnimationClip& clip, GameObject& root) {
    _positions.clear();
    for (Ref<GameObject>& target : FindTargets(root, clip, clip.PositionTracks(), "position")) {
        _positions.push_back({target, {}});
    }
    _rotations.clear();
    for (Ref<GameObject>& target : FindTargets(root, clip, clip.RotationTracks(), "rotation")) {
        _rotations.push_back({target, 0});
    }
    _scales.clear();
    for (Ref<GameObject>& target : FindTargets(root, clip, clip.ScaleTracks(), "scale")) {
        _scales.push_back({target, {}});
    }
    _actives = FindTargets(root, clip, clip.ActiveTracks(), "active");
    _sprites.clear();
    for (const AnimationTrack<std::string>& track : clip.SpriteTracks()) {
        SpriteTarget target;
        if (GameObject* object = FindTarget(root, clip, track, "sprite")) {
            target.renderer = object->GetComponent<SpriteRenderer>();
            if (!target.renderer) {
                Log::Warning("animation clip '{}' on '{}': '{}' has no sprite renderer", clip.Name(),
                             root.Path(), track.path);
            }
        }
        // Every key gets an entry, null if its sprite was not found, because Apply indexes this
        // list by key number. A missing sprite is logged only when there is a renderer that would
        // have shown it.
        for (const Keyframe<std::string>& key : track.curve.Keys()) {
            target.sprites.push_back(AnimationSpriteSource::Find(key.value));
            if (target.renderer && target.sprites.back() == nullptr) {
                Log::Warning("animation clip '{}' on '{}': no sprite named '{}'", clip.Name(), root.Path(),
                             key.value);
            }
        }
        _sprites.push_back(std::move(target));
    }
}

// Captures local values, since those are what Apply writes. Active flags and sprites are not
// captured because they are never blended.
void ClipBinding::CaptureBlendStart() {
    for (VectorTarget& target : _positions) {
        if (GameObject* object = target.object.Get()) {
            target.blendStart = object->GetTransform().LocalPosition().XY();
        }
    }
    for (AngleTarget& target : _rotations) {
        if (GameObject* object = target.object.Get()) {
            target.blendStart = object->GetTransform().LocalEulerZ();
        }
    }
    for (VectorTarget& target : _scales) {
        if (GameObject* object = target.object.Get()) {
            target.blendStart = object->GetTransform().LocalScale().XY();
        }
    }
}

// The clip must be the one last bound, with its tracks unchanged, since targets and tracks are
// matched by index alone.
void ClipBinding::Apply(const AnimationClip& clip, float time, float weight) const {
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        if (GameObject* object = _positions[i].object.Get()) {
            Transform& transform = object->GetTransform();
            const Vec2 xy =
                Blend(_positions[i].blendStart, clip.PositionTracks()[i].curve.Sample(time), weight);
            // Position tracks hold only x and y, so the object keeps its own z; scales below do
            // the same.
            transform.SetLocalPosition({xy.x, xy.y, transform.LocalPosition().z});
        }
    }
    for (std::size_t i = 0; i < _rotations.size(); ++i) {
        if (GameObject* object = _rotations[i].object.Get()) {
            object->GetTransform().SetLocalEulerZ(
                BlendAngle(_rotations[i].blendStart, clip.RotationTracks()[i].curve.Sample(time), weight));
        }
    }
    for (std::size_t i = 0; i < _scales.size(); ++i) {
        if (GameObject* object = _scales[i].object.Get()) {
            Transform& transform = object->GetTransform();
            const Vec2 xy = Blend(_scales[i].blendStart, clip.ScaleTracks()[i].curve.Sample(time), weight);
            transform.SetLocalScale({xy.x, xy.y, transform.LocalScale().z});
        }
    }
    for (std::size_t i = 0; i < _actives.size(); ++i) {
        if (GameObject* object = _actives[i].Get()) {
            const auto& curve = clip.ActiveTracks()[i].curve;
            const bool active = curve.Keys()[curve.KeyIndexAt(time)].value;
            // SetActive is called only on a change, not on every frame that the flag holds.
            if (object->ActiveSelf() != active) {
                object->SetActive(active);
            }
        }
    }
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        if (SpriteRenderer* renderer = _sprites[i].renderer.Get()) {
            const auto& sprite = _sprites[i].sprites[clip.SpriteTracks()[i].curve.KeyIndexAt(time)];
            // A key without a sprite leaves the renderer showing what it had before.
            if (sprite != nullptr && renderer->Sprite() != sprite) {
                renderer->SetSprite(sprite);
            }
        }
    }
}

} // namespace engine
