/*
 * Carries progress and the outcome from the worker to the main thread, using atomics and a lock
 * around the error text.
 */
#include "engine/assets/AsyncLoad.h"

#include <algorithm>

namespace engine {

float AsyncLoad::Progress() const {
    return IsDone() ? 1.0f : _progress.load(std::memory_order_relaxed);
}

std::string AsyncLoad::Error() const {
    std::lock_guard lock(_errorMutex);
    return _error;
}

void AsyncLoad::ReportProgress(float progress) {
    float clamped = std::clamp(progress, 0.0f, 1.0f);
    float current = _progress.load(std::memory_order_relaxed);
    // A failed exchange reloads current, so a smaller report gives up.
    while (clamped > current &&
           !_progress.compare_exchange_weak(current, clamped, std::memory_order_relaxed)) {
    }
}

void AsyncLoad::Fail(std::string error) {
    {
        std::lock_guard lock(_errorMutex);
        _error = std::move(error);
    }
    // Stored last, so whoever sees Failed finds the error set.
    _state.store(State::Failed, std::memory_order_release);
}

} // namespace engine
