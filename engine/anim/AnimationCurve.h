#pragma once

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/AnimationDataError.h"
#include "engine/core/Vector.h"

namespace engine {

// How a value goes from one key to the next: straight towards it, or held until the next key's time.
enum class KeyInterpolation { Linear, Step };

template <typename T> struct Keyframe {
    float time = 0;
    T value{};
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

// Keys of one animated value, in time order. Before the first key the curve holds the first value, after the
// last key the last one. Two keys may share a time, to make a jump.
template <typename T> class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe<T>> keys) {
        for (const Keyframe<T>& key : keys) {
            AddKey(key.time, key.value, key.interpolation);
        }
    }

    AnimationCurve& AddKey(float time, T value, KeyInterpolation interpolation = KeyInterpolation::Linear) {
        if (!std::isfinite(time) || time < 0) {
            throw AnimationDataError(fmt::format("key time {} must be a finite number, at least 0", time));
        }
        if (!_keys.empty() && time < _keys.back().time) {
            throw AnimationDataError(
                fmt::format("key time {} comes before the previous key's time {}", time, _keys.back().time));
        }
        if constexpr (std::is_same_v<T, float>) {
            CheckFinite(std::isfinite(value));
        } else if constexpr (std::is_same_v<T, Vec2>) {
            CheckFinite(value.IsFinite());
        }
        _keys.push_back({time, std::move(value), interpolation});
        return *this;
    }

    const std::vector<Keyframe<T>>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    // The last key at or before the time (the first key before it starts). The curve must have keys.
    std::size_t KeyIndexAt(float time) const {
        auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                      [](float t, const Keyframe<T>& key) { return t < key.time; });
        return after == _keys.begin() ? 0 : static_cast<std::size_t>(after - _keys.begin()) - 1;
    }

    // The value at a time, for values that can be interpolated. The curve must have keys.
    T Sample(float time) const requires std::is_same_v<T, float> || std::is_same_v<T, Vec2> {
        const std::size_t index = KeyIndexAt(time);
        const Keyframe<T>& key = _keys[index];
        if (index + 1 == _keys.size() || key.interpolation == KeyInterpolation::Step || time <= key.time) {
            return key.value;
        }
        const Keyframe<T>& next = _keys[index + 1];
        const float t = (time - key.time) / (next.time - key.time);
        return key.value + (next.value - key.value) * t;
    }

private:
    static void CheckFinite(bool finite) {
        if (!finite) {
            throw AnimationDataError("key value must be finite");
        }
    }

    std::vector<Keyframe<T>> _keys;
};

} // namespace engine
