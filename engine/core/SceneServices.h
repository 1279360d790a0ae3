#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The game-wide managers of one scene: plain managers it owns (made on first use, destroyed with the scene
// in the reverse order of their making) and components that are the single one of their kind in the scene
// (registered by themselves, held by Ref, so they read as null once destroyed). Nothing here outlives the
// scene, so a new engine starts with no state left from an earlier one.
class SceneServices {
public:
    SceneServices() = default;
    ~SceneServices();
    SceneServices(const SceneServices&) = delete;
    SceneServices& operator=(const SceneServices&) = delete;

    // The scene's manager of type T, made with T's parameterless constructor on first use.
    template <typename T> T& Get() {
        if (T* found = FindOwned<T>()) {
            return *found;
        }
        // Made before it is listed: a constructor that reaches other managers lists them first, so they
        // outlive it.
        auto made = std::unique_ptr<T>(new T());
        T& result = *made;
        _owned.push_back(Owned{Key<T>(), std::unique_ptr<void, void (*)(void*)>(made.release(), &Delete<T>)});
        return result;
    }

    // The manager or registered component of type T; null when there is none (or it was destroyed).
    template <typename T> T* Find() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            for (const Registered& entry : _registered) {
                if (*entry.key == typeid(T)) {
                    return static_cast<T*>(entry.component.Get());
                }
            }
            return nullptr;
        } else {
            return FindOwned<T>();
        }
    }

    // Makes the component the scene's one of its type, in place of any earlier one.
    template <typename T> void Register(T& component) {
        Unregister<T>();
        _registered.push_back(Registered{Key<T>(), Ref<Object>(static_cast<Object*>(&component))});
    }
    // Forgets the component, if it is the registered one.
    template <typename T> void Unregister(const T& component) {
        if (Find<T>() == &component) {
            Unregister<T>();
        }
    }

    // Managers made and components still registered (destroyed ones not counted).
    std::size_t Count() const;

private:
    using TypeKey = const std::type_info*;

    struct Owned {
        TypeKey key;
        std::unique_ptr<void, void (*)(void*)> object;
    };
    struct Registered {
        TypeKey key;
        Ref<Object> component;
    };

    template <typename T> static TypeKey Key() { return &typeid(T); }
    template <typename T> static void Delete(void* object) { delete static_cast<T*>(object); }

    template <typename T> T* FindOwned() const {
        for (const Owned& entry : _owned) {
            if (*entry.key == typeid(T)) {
                return static_cast<T*>(entry.object.get());
            }
        }
        return nullptr;
    }
    template <typename T> void Unregister() {
        std::erase_if(_registered, [](const Registered& entry) { return *entry.key == typeid(T); });
    }

    std::vector<Owned> _owned;
    std::vector<Registered> _registered;
};

} // namespace engine
