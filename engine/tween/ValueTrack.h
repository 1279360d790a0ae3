#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// Drives one value through a getter and a setter, from the value it reads at the start to an end value.
// Non-finite values are never handed to the setter.
template <TweenValue T> class ValueTrack final : public TweenTrack {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // The end value from the start value, the tween's "to" value and whether the tween is relative.
    using EndRule = T (*)(T from, T to, bool relative);

    ValueTrack(Getter getter, Setter setter, T to, EndRule endRule = &PlainEnd)
        : _getter(std::move(getter)), _setter(std::move(setter)), _to(to), _endRule(endRule) {}

    void Start(bool relative) override {
        _from = _getter();
        _end = _endRule(_from, _to, relative);
    }

    void Apply(float progress) override {
        T value = TweenMath::Blend(_from, _end, progress);
        if (TweenMath::IsFinite(value)) {
            _setter(value);
        }
    }

    static T PlainEnd(T from, T to, bool relative) { return relative ? TweenMath::Add(from, to) : to; }

private:
    Getter _getter;
    Setter _setter;
    T _to;
    EndRule _endRule;
    T _from{};
    T _end{};
};

} // namespace engine
