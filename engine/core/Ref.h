#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A generation-checked handle to an engine object. It reads as null once the object is destroyed, so it is
// the one way to keep a reference to a scene object or component beyond the current call.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            _handle = object->Handle();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine Object");
        return static_cast<T*>(Object::Resolve(_handle));
    }
    // Dereferencing a dead reference is an error the frame loop reports, not undefined behaviour.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _handle = {}; }

private:
    T* Checked() const {
        T* object = Get();
        if (object == nullptr) {
            throw std::logic_error("dereferenced a Ref to a destroyed or missing object");
        }
        return object;
    }

    ObjectHandle _handle;
};

} // namespace engine
