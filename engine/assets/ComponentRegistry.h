#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/ComponentType.h"
#include "engine/assets/ComponentTypeBuilder.h"
#include "engine/core/GameObject.h"

namespace engine {

// The component types and the tags templates can name. Filled once at start-up (engine types, then the
// game's) and only read afterwards, from any thread.
class ComponentRegistry {
public:
    // A second type of the same name is a programming error (std::logic_error).
    template <typename T> ComponentTypeBuilder<T> Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "templates create components without arguments");
        ComponentType& type = Insert(
            std::make_unique<ComponentType>(std::move(name), typeid(T), [](GameObject& owner) -> Component* {
                return owner.AddComponent<T>();
            }));
        return ComponentTypeBuilder<T>(type);
    }

    const ComponentType* Find(std::string_view name) const;
    // The registered name of exactly this C++ type, or its readable C++ name.
    std::string NameOf(const std::type_info& type) const;
    std::vector<std::string> Names() const;

    // A tag that templates may give their nodes; the default tag needs no declaring.
    void AddTag(std::string name) { _tags.insert(std::move(name)); }
    bool HasTag(std::string_view name) const { return _tags.contains(name); }

private:
    ComponentType& Insert(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _types;
    std::set<std::string, std::less<>> _tags{GameObject::DefaultTag};
};

} // namespace engine
