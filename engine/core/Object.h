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

class Object;

// A slot of the handle table: the object holding it (null when free) and the generation it is at.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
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

    // The live object behind a handle, or null once it has been destroyed. Inline: every Ref read comes
    // through here, many thousand times a frame.
    static Object* Resolve(ObjectHandle handle) {
        if (handle.index == 0 || handle.index >= _slotCount) {
            return nullptr;
        }
        const ObjectSlot& slot = _slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Number of objects alive in the process (tests use it to check nothing leaks).
    static std::size_t LiveCount();

private:
    // The table's slots as Resolve reads them, kept in step with the table whenever it grows.
    static inline const ObjectSlot* _slots = nullptr;
    static inline std::size_t _slotCount = 0;

    ObjectHandle _handle;
};

} // namespace engine
