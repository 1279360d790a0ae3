#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The game-wide services of one scene, found by type:
// - managers it owns: made on first use, destroyed with the scene in the reverse order of their making;
// - implementations of interfaces that a lower layer declares and a higher one installs (owned, or
//   borrowed from a test that watches them);
// - components that are the single one of their kind in the scene, registered by themselves (under their
//   own type or an interface they implement) and held by Ref, so they read as null once destroyed.
// Nothing here outlives the scene, so a new engine starts with no state left from an earlier one.
class SceneServices {
public:
    SceneServices() = default;
    ~SceneServices();
    SceneServices(const SceneServices&) = delete;
    SceneServices& operator=(const SceneServices&) = delete;

    // The scene's manager of type T, made with T's parameterless constructor on first use.
    template <typename T> T& Get() {
        if (T* found = FindHeld<T>()) {
            return *found;
        }
        // Made before it is listed: a constructor that reaches other managers lists them first, so they
        // outlive it.
        auto made = std::unique_ptr<T>(new T());
        T& result = *made;
        _held.push_back(Held{Key<T>(), Holder(made.release(), &Delete<T>)});
        return result;
    }

    // Installs the implementation of interface I, in place of any earlier one.
    template <typename I> void Install(std::unique_ptr<I> implementation) {
        Forget<I>();
        _held.push_back(Held{Key<I>(), Holder(implementation.release(), &Delete<I>)});
    }
    // Installs an implementation the caller keeps alive for the scene's lifetime (a test's watcher).
    template <typename I> void Install(I& borrowed) {
        Forget<I>();
        _held.push_back(Held{Key<I>(), Holder(&borrowed, &Keep)});
    }
    // The installed implementation of I; an error naming the interface when none is installed.
    template <typename I> I& Installed() const {
        if (I* found = Find<I>()) {
            return *found;
        }
        throw std::logic_error("nothing is installed for " + TypeName(typeid(I)) + " in this scene");
    }

    // Makes the component the scene's one of type I (its own type, or an interface it implements), in place
    // of any earlier one.
    template <typename I, typename T> void Register(T& component) {
        static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<I, T>);
        Unregister<I>();
        _registered.push_back(
            Registered{Key<I>(), Ref<Object>(static_cast<Object*>(&component)),
                       [](Object* object) -> void* { return static_cast<I*>(static_cast<T*>(object)); }});
    }
    // Forgets the component, if it is the one registered as I.
    template <typename I, typename T> void Unregister(const T& component) {
        if (Find<I>() == static_cast<const I*>(&component)) {
            Unregister<I>();
        }
    }

    // The registered component, installed implementation or manager of type T; null when there is none
    // (or the component was destroyed).
    template <typename T> T* Find() const {
        for (const Registered& entry : _registered) {
            if (entry.key == Key<T>()) {
                Object* object = entry.component.Get();
                return object != nullptr ? static_cast<T*>(entry.cast(object)) : nullptr;
            }
        }
        return FindHeld<T>();
    }

    // Managers and implementations held, and components still registered (destroyed ones not counted).
    std::size_t Count() const;

private:
    // One address per type: cheaper to compare than type_info, which may compare names.
    using TypeKey = const void*;
    template <typename T> struct KeyOf { static constexpr char id = 0; };
    template <typename T> static TypeKey Key() { return &KeyOf<T>::id; }
    using Holder = std::unique_ptr<void, void (*)(void*)>;

    struct Held {
        TypeKey key;
        Holder object;
    };
    struct Registered {
        TypeKey key;
        Ref<Object> component;
        void* (*cast)(Object*);
    };

    static std::string TypeName(const std::type_info& type);
    template <typename T> static void Delete(void* object) { delete static_cast<T*>(object); }
    static void Keep(void*) {}

    template <typename T> T* FindHeld() const {
        for (const Held& entry : _held) {
            if (entry.key == Key<T>()) {
                return static_cast<T*>(entry.object.get());
            }
        }
        return nullptr;
    }
    template <typename T> void Forget() {
        std::erase_if(_held, [](const Held& entry) { return entry.key == Key<T>(); });
    }
    template <typename T> void Unregister() {
        std::erase_if(_registered, [](const Registered& entry) { return entry.key == Key<T>(); });
    }

    std::vector<Held> _held;
    std::vector<Registered> _registered;
};

} // namespace engine
