/*
 * Keeps handlers in a list with at most one entry per name, searched from the front both to
 * register and to look up.
 */
#include "engine/anim/AnimationEventReceiver.h"

#include <algorithm>

namespace engine {

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, std::function<void()> handler) {
    auto it = std::find_if(_animationEvents.begin(), _animationEvents.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it != _animationEvents.end()) {
        it->second = std::move(handler);
    } else {
        _animationEvents.emplace_back(std::move(name), std::move(handler));
    }
}

std::function<void()> AnimationEventReceiver::FindAnimationEvent(std::string_view name) const {
    auto it = std::find_if(_animationEvents.begin(), _animationEvents.end(),
                           [&](const auto& entry) { return entry.first == name; });
    // Test the result before calling it: invoking an empty std::function throws
    // std::bad_function_call.
    return it != _animationEvents.end() ? it->second : std::function<void()>{};
}

} // namespace engine
