/*
 * Holds what templates need to know of one component type: a factory, field readers by name, and
 * the C++ types it counts as.
 */
#include "engine/assets/ComponentType.h"

#include <stdexcept>

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index type, Factory factory)
    : _name(std::move(name)), _type(type), _factory(std::move(factory)) {
    // IsKind then holds for the component's own type even when no base is declared.
    _kinds.insert(type);
}

void ComponentType::AddField(std::string name, FieldReader reader) {
    // Without this check emplace would silently keep the first reader.
    if (_fields.contains(name)) {
        throw std::logic_error("component type " + _name + " registers field " + name + " twice");
    }
    _fields.emplace(std::move(name), std::move(reader));
}

const ComponentType::FieldReader* ComponentType::FindField(std::string_view name) const {
    auto found = _fields.find(name);
    return found == _fields.end() ? nullptr : &found->second;
}

std::vector<std::string> ComponentType::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& [name, reader] : _fields) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
