#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector.h"

namespace engine {

// One animated value of an object below the animated one, found by its path of names relative to the animated
// object ("Upper/ArmR"; empty for the animated object itself).
template <typename T> struct AnimationTrack {
    std::string path;
    AnimationCurve<T> curve;
};

// A name that an animation calls at a time of its clip; components on the animated object answer it.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

// A timeline of poses: local position (x, y; z keeps its value), z rotation in degrees and scale (x, y) of
// child transforms, their active flags, the sprite shown by their SpriteRenderer (by sprite name), and named
// events. Rotation keys interpolate their values as written, so 350 to 370 turns 20 degrees. Active and
// sprite keys always step.
class AnimationClip {
public:
    explicit AnimationClip(std::string name);

    // Reads a clip:
    //   {"name": "Throw", "length": 0.5,
    //    "tracks": [{"path": "Upper", "property": "rotation", "interpolation": "linear",
    //                "keys": [{"time": 0, "value": 10}, {"time": 0.2, "value": 80, "interpolation":
    //                "step"}]},
    //               {"path": "Upper/Arm", "property": "position", "keys": [{"time": 0, "value": [1, 2]}]},
    //               {"path": "Weapon", "property": "active", "keys": [{"time": 0.3, "value": false}]},
    //               {"path": "Face", "property": "sprite", "keys": [{"time": 0, "value": "Face2"}]}],
    //    "events": [{"time": 0.25, "name": "DelayAttack"}]}
    // "property" is one of position, rotation, scale, active, sprite; "length" defaults to the time of the
    // last key or event. Faults name their place, below the given place of the clip in its document.
    static AnimationClip FromJson(const nlohmann::json& json, std::string_view place = {});

    const std::string& Name() const { return _name; }

    AnimationClip& AnimatePosition(std::string path, AnimationCurve<Vec2> curve);
    AnimationClip& AnimateRotation(std::string path, AnimationCurve<float> curve);
    AnimationClip& AnimateScale(std::string path, AnimationCurve<Vec2> curve);
    AnimationClip& AnimateActive(std::string path, AnimationCurve<bool> curve);
    AnimationClip& AnimateSprite(std::string path, AnimationCurve<std::string> curve);
    AnimationClip& AddEvent(float time, std::string name);
    // A clip may last longer than its last key; it cannot end before one.
    AnimationClip& SetLength(float seconds);

    float Length() const { return _length.value_or(_contentEnd); }
    const std::vector<AnimationTrack<Vec2>>& PositionTracks() const { return _positions; }
    const std::vector<AnimationTrack<float>>& RotationTracks() const { return _rotations; }
    const std::vector<AnimationTrack<Vec2>>& ScaleTracks() const { return _scales; }
    const std::vector<AnimationTrack<bool>>& ActiveTracks() const { return _actives; }
    const std::vector<AnimationTrack<std::string>>& SpriteTracks() const { return _sprites; }
    // In time order; events of the same time in the order they were added.
    const std::vector<AnimationEvent>& Events() const { return _events; }

private:
    template <typename T>
    void AddTrack(std::vector<AnimationTrack<T>>& tracks, std::string_view property, std::string path,
                  AnimationCurve<T> curve);
    void ExtendContent(float time, std::string_view what);

    std::string _name;
    std::optional<float> _length;
    float _contentEnd = 0;
    std::vector<AnimationTrack<Vec2>> _positions;
    std::vector<AnimationTrack<float>> _rotations;
    std::vector<AnimationTrack<Vec2>> _scales;
    std::vector<AnimationTrack<bool>> _actives;
    std::vector<AnimationTrack<std::string>> _sprites;
    std::vector<AnimationEvent> _events;
};

} // namespace engine
