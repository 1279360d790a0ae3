#include "engine/core/SceneServices.h"

#include <algorithm>

namespace engine {

SceneServices::~SceneServices() {
    // Last made, first gone: a manager may use those made before it until it is destroyed.
    while (!_held.empty()) {
        Held last = std::move(_held.back());
        _held.pop_back();
    }
}

std::size_t SceneServices::Count() const {
    const auto alive = std::count_if(_registered.begin(), _registered.end(), [](const Registered& entry) {
        return static_cast<bool>(entry.component);
    });
    return _held.size() + static_cast<std::size_t>(alive);
}

} // namespace engine
