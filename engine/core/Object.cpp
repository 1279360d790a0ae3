#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default handle always reads as null.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

} // namespace

Object::Object() {
    HandleTable& table = Table();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    Slot& slot = table.slots[index];
    slot.object = this;
    _handle = {index, slot.generation};
    ++table.live;
}

Object::~Object() {
    HandleTable& table = Table();
    Slot& slot = table.slots[_handle.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    table.freeSlots.push_back(_handle.index);
    --table.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    const HandleTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

} // namespace engine
