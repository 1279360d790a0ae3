/*
 * Keeps the component types by name, owning each one, and finds them by name or by C++ type.
 */
#include "engine/assets/ComponentRegistry.h"

#include <stdexcept>
#include <typeindex>

#include "engine/core/ErrorReporter.h"

namespace engine {

ComponentType& ComponentRegistry::Insert(std::unique_ptr<ComponentType> type) {
    const std::string& name = type->Name();
    if (_types.contains(name)) {
        throw std::logic_error("component type " + name + " is registered twice");
    }
    // The reference points at the owned object, not the map entry, so adding more types leaves it
    // valid.
    return *_types.emplace(name, std::move(type)).first->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second.get();
}

// The map is keyed by name, so this searches every entry; an unregistered type falls back to
// TypeNameOf.
std::string ComponentRegistry::NameOf(const std::type_info& type) const {
    for (const auto& [name, registered] : _types) {
        if (registered->Type() == std::type_index(type)) {
            return name;
        }
    }
    return TypeNameOf(type);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : _types) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
