#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/assets/InstanceWiring.h"

namespace engine {

class Component;
class FieldContext;
class GameObject;

// A component type that templates can name: how to add one to an object and how to read each of its
// fields. A field reader turns the field's JSON into a setter once, when the template is read, so that
// instantiation only calls setters.
class ComponentType {
public:
    using Factory = std::function<Component*(GameObject&)>;
    using FieldSetter = std::function<void(Component&, const InstanceWiring&)>;
    using FieldReader = std::function<FieldSetter(const AssetJson&, const FieldContext&)>;

    ComponentType(std::string name, std::type_index type, Factory factory);

    const std::string& Name() const { return _name; }
    Component* Create(GameObject& owner) const { return _factory(owner); }

    // A second field of the same name is a programming error (std::logic_error).
    void AddField(std::string name, FieldReader reader);
    const FieldReader* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;

    // The C++ types a reference field may take this component as: its own and the bases declared for it.
    void AddKind(std::type_index kind) { _kinds.insert(kind); }
    bool IsKind(std::type_index kind) const { return _kinds.contains(kind); }
    std::type_index Type() const { return _type; }

private:
    std::string _name;
    std::type_index _type;
    Factory _factory;
    std::map<std::string, FieldReader, std::less<>> _fields;
    std::set<std::type_index> _kinds;
};

} // namespace engine
