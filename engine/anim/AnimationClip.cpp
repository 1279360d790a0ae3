/*
 * Builds animation clips, from JSON or by direct calls, and refuses data that breaks their rules.
 * FromJson passes each track to ReadTrack, which picks the value type by property and has
 * ReadCurve collect the keys. The results go through the same Animate, AddEvent and SetLength
 * methods that other code calls, so both ways share one set of checks. Tracks and events push
 * _contentEnd forward through ExtendContent; a set length may not fall below it, and content added
 * later must fit within that length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/JsonFieldReader.h"

namespace engine {

namespace {

using Json = nlohmann::json;

KeyInterpolation ReadInterpolation(const JsonFieldReader& fields, KeyInterpolation fallback) {
    if (!fields.Has("interpolation")) {
        return fallback;
    }
    const std::string mode = fields.RequiredString("interpolation");
    if (mode == "linear") {
        return KeyInterpolation::Linear;
    }
    if (mode == "step") {
        return KeyInterpolation::Step;
    }
    // No return follows, so this relies on FailAt never coming back; the checks in the readers
    // below do the same.
    fields.FailAt("interpolation", fmt::format("is \"{}\"; it must be \"linear\" or \"step\"", mode));
}

// The unnamed pointer only selects the overload, since functions cannot differ by return type
// alone; ReadCurve passes a null T*. The lower bound is the most negative float, because
// numeric_limits::min() is a small positive number and would shut out zero and negative values.
float ReadValue(const JsonFieldReader& key, float*) {
    return key.RequiredNumber("value", -std::numeric_limits<float>::max());
}

Vec2 ReadValue(const JsonFieldReader& key, Vec2*) {
    const Json& value = key.Required("value");
    // The order matters: the value must be known to be an array of two before its elements are
    // looked at.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        key.FailAt("value", "must be an array of two numbers [x, y]");
    }
    const Vec2 v{value[0].get<float>(), value[1].get<float>()};
    // A number that is valid in JSON, such as 1e300, does not fit a float, so finiteness is
    // checked after the conversion.
    if (!v.IsFinite()) {
        key.FailAt("value", "must be finite");
    }
    return v;
}

bool ReadValue(const JsonFieldReader& key, bool*) {
    const Json& value = key.Required("value");
    // Strictly a JSON boolean: 0 and 1 are refused.
    if (!value.is_boolean()) {
        key.FailAt("value", "must be true or false");
    }
    return value.get<bool>();
}

std::string ReadValue(const JsonFieldReader& key, std::string*) {
    const std::string name = key.RequiredString("value");
    if (name.empty()) {
        key.FailAt("value", "must name a sprite");
    }
    return name;
}

// Active flags and sprites have no in-between values: their keys always step.
KeyInterpolation ReadTrackInterpolation(const JsonFieldReader& fields, KeyInterpolation fallback,
                                        bool interpolable) {
    if (interpolable) {
        return ReadInterpolation(fields, fallback);
    }
    if (fields.Has("interpolation")) {
        // Even an explicit "step" is refused, although it would match what these keys do.
        fields.FailAt("interpolation", "is not allowed here: active and sprite keys always step");
    }
    return KeyInterpolation::Step;
}

// Reads the keys of a track; interpolable values take the track's interpolation unless a key sets its own.
template <typename T> AnimationCurve<T> ReadCurve(const JsonFieldReader& track, bool interpolable) {
    // The track's mode is the fallback for its keys. In a track set to "step", a key without a
    // mode steps and a key marked "linear" interpolates; a track without a mode falls back to
    // linear.
    const KeyInterpolation trackMode = ReadTrackInterpolation(track, KeyInterpolation::Linear, interpolable);
    const Json& keys = track.Array("keys");
    if (keys.empty()) {
        track.FailAt("keys", "must hold at least one key");
    }
    AnimationCurve<T> curve;
    const std::string keysPlace = track.PlaceOf("keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const JsonFieldReader key(keys[i], JsonFieldReader::Item(keysPlace, i),
                                  {"time", "value", "interpolation"});
        const float time = key.RequiredNumber("time", 0.0f);
        T value = ReadValue(key, static_cast<T*>(nullptr));
        const KeyInterpolation mode = ReadTrackInterpolation(key, trackMode, interpolable);
        // AddKey refuses a time earlier than the previous key's, such as 0.2 after 0.5, so keys
        // must be listed in time order. It knows nothing of the JSON; WithinField ties its fault
        // to this key's time field.
        key.WithinField("time", [&] { curve.AddKey(time, std::move(value), mode); });
    }
    return curve;
}

void ReadTrack(AnimationClip& clip, const JsonFieldReader& track) {
    // A missing path becomes the empty one, which means the animated object itself.
    const std::string path = track.String("path", "");
    const std::string property = track.RequiredString("property");
    if (property == "position") {
        AnimationCurve<Vec2> curve = ReadCurve<Vec2>(track, true);
        // Within covers just the clip's own checks, such as a second position track for the same
        // path. Faults in the keys come from ReadCurve, whose readers already carry their own
        // places.
        track.Within([&] { clip.AnimatePosition(path, std::move(curve)); });
    } else if (property == "rotation") {
        AnimationCurve<float> curve = ReadCurve<float>(track, true);
        track.Within([&] { clip.AnimateRotation(path, std::move(curve)); });
    } else if (property == "scale") {
        AnimationCurve<Vec2> curve = ReadCurve<Vec2>(track, true);
        track.Within([&] { clip.AnimateScale(path, std::move(curve)); });
    } else if (property == "active") {
        AnimationCurve<bool> curve = ReadCurve<bool>(track, false);
        track.Within([&] { clip.AnimateActive(path, std::move(curve)); });
    } else if (property == "sprite") {
        AnimationCurve<std::string> curve = ReadCurve<std::string>(track, false);
        track.Within([&] { clip.AnimateSprite(path, std::move(curve)); });
    } else {
        track.FailAt(
            "property",
            fmt::format("is \"{}\"; it must be position, rotation, scale, active or sprite", property));
    }
}

} // namespace

AnimationClip::AnimationClip(std::string name) : _name(std::move(name)) {
    // Tests the member, because the parameter has been moved from by now.
    if (_name.empty()) {
        throw AnimationDataError("a clip needs a name");
    }
}

AnimationClip AnimationClip::FromJson(const Json& json, std::string_view place) {
    const JsonFieldReader fields(json, std::string(place), {"name", "length", "tracks", "events"});
    std::string name = fields.RequiredString("name");
    // The constructor would refuse an empty name too, but checking here ties the fault to the
    // "name" field.
    if (name.empty()) {
        fields.FailAt("name", "must not be empty");
    }
    AnimationClip clip(std::move(name));
    const Json& tracks = fields.Array("tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        ReadTrack(clip, JsonFieldReader(tracks[i], JsonFieldReader::Item(fields.PlaceOf("tracks"), i),
                                        {"path", "property", "interpolation", "keys"}));
    }
    const Json& events = fields.Array("events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const JsonFieldReader event(events[i], JsonFieldReader::Item(fields.PlaceOf("events"), i),
                                    {"time", "name"});
        const float time = event.RequiredNumber("time", 0.0f);
        const std::string name = event.RequiredString("name");
        // Events may stand in any order in the document, because AddEvent sorts each one in.
        event.Within([&] { clip.AddEvent(time, name); });
    }
    // Read last, when all content is known, so a length that is too short is reported at "length"
    // and not at some track or event.
    if (fields.Has("length")) {
        const float length = fields.RequiredNumber("length", 0.0f);
        fields.WithinField("length", [&] { clip.SetLength(length); });
    }
    return clip;
}

// Common path of the five Animate methods. All checks come before the push, so a refused track
// leaves the clip as it was.
template <typename T>
void AnimationClip::AddTrack(std::vector<AnimationTrack<T>>& tracks, std::string_view property,
                             std::string path, AnimationCurve<T> curve) {
    if (curve.Empty()) {
        throw AnimationDataError(fmt::format("the {} track of \"{}\" has no keys", property, path));
    }
    // A path must be unique within one property only: "Upper" may have both a position and a
    // rotation track, as these live in separate vectors.
    if (std::any_of(tracks.begin(), tracks.end(), [&](const auto& t) { return t.path == path; })) {
        throw AnimationDataError(
            fmt::format("clip \"{}\" animates the {} of \"{}\" twice", _name, property, path));
    }
    // Must run before the next line, which moves the path and the curve away.
    ExtendContent(curve.EndTime(), fmt::format("the {} track of \"{}\"", property, path));
    tracks.push_back({std::move(path), std::move(curve)});
}

// With a length of 0.5, content at 0.5 still fits and content at 0.6 throws. With no length set
// nothing is refused here, and Length() grows with _contentEnd.
void AnimationClip::ExtendContent(float time, std::string_view what) {
    if (_length && time > *_length) {
        throw AnimationDataError(
            fmt::format("{} reaches {} s, past the end of clip \"{}\" ({} s)", what, time, _name, *_length));
    }
    _contentEnd = std::max(_contentEnd, time);
}

// Like its siblings, returns the clip so that calls can be chained.
AnimationClip& AnimationClip::AnimatePosition(std::string path, AnimationCurve<Vec2> curve) {
    AddTrack(_positions, "position", std::move(path), std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::AnimateRotation(std::string path, AnimationCurve<float> curve) {
    AddTrack(_rotations, "rotation", std::move(path), std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::AnimateScale(std::string path, AnimationCurve<Vec2> curve) {
    AddTrack(_scales, "scale", std::move(path), std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::AnimateActive(std::string path, AnimationCurve<bool> curve) {
    AddTrack(_actives, "active", std::move(path), std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::AnimateSprite(std::string path, AnimationCurve<std::string> curve) {
    AddTrack(_sprites, "sprite", std::move(path), std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    // NaN would pass the test for negative times and then upset the sorted order that the search
    // below depends on, hence the finiteness test.
    if (!std::isfinite(time) || time < 0) {
        throw AnimationDataError(fmt::format("event time {} must be a finite number, at least 0", time));
    }
    if (name.empty()) {
        throw AnimationDataError("an event needs a name");
    }
    ExtendContent(time, fmt::format("event \"{}\"", name));
    // Finds the first event that is strictly later, which keeps events of equal time in the order
    // they were added. Adding 0.2 to events at 0.1, 0.2 and 0.4 inserts it at index 2.
    auto after = std::upper_bound(_events.begin(), _events.end(), time,
                                  [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(after, {time, std::move(name)});
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw AnimationDataError(fmt::format("clip length {} must be a finite number, at least 0", seconds));
    }
    // With the last key at 0.4, a length of 0.3 throws while 0.4 or more is accepted. The content
    // end is kept apart from the length, so a later call can still shorten the clip down to it.
    if (seconds < _contentEnd) {
        throw AnimationDataError(fmt::format("clip \"{}\" cannot last {} s: its keys and events reach {} s",
                                             _name, seconds, _contentEnd));
    }
    _length = seconds;
    return *this;
}

} // namespace engine
