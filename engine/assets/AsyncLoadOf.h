#pragma once

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/assets/AsyncLoad.h"

namespace engine {

// A load that produces a T: the worker hands the value over with Succeed, the main thread takes it once
// the load is done.
template <typename T> class AsyncLoadOf : public AsyncLoad {
public:
    void Succeed(T value) {
        _value.emplace(std::move(value));
        MarkSucceeded();
    }
    // Only after a successful load, and once.
    T Take() {
        if (!IsDone() || Failed() || !_value) {
            throw std::logic_error("took the result of a load that has not succeeded");
        }
        T value = std::move(*_value);
        _value.reset();
        return value;
    }

private:
    std::optional<T> _value;
};

} // namespace engine
