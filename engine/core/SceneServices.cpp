#include "engine/core/SceneServices.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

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

std::string SceneServices::TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

} // namespace engine
