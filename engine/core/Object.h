#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Identity of a live engine object: a slot and the generation the slot had when the object took it.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool operator==(const ObjectHandle&) const = default;
};

// Base of scene objects and components. Each one owns a slot in a process-wide handle table, so that
// Ref<T> can tell a live object from a destroyed one without keeping a raw pointer.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }

    // The live object behind a handle, or null once it has been destroyed.
    static Object* Resolve(ObjectHandle handle);
    // Number of objects alive in the process (tests use it to check nothing leaks).
    static std::size_t LiveCount();

private:
    ObjectHandle _handle;
};

} // namespace engine
