/*
 * Keeps the process-wide slot table behind object handles. Construction takes a freed slot or
 * appends one, and destruction empties the slot and raises its generation, so handles to the
 * former holder stop resolving.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

// Slot 0 is never handed out, so a default handle always reads as null.
struct HandleTable {
    std::vector<ObjectSlot> slots{ObjectSlot{}};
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
        table.slots.push_back(ObjectSlot{});
        // Growth may move the slots, so Resolve's copy of the pointer is renewed; reusing a slot
        // moves nothing.
        _slots = table.slots.data();
        _slotCount = table.slots.size();
    }
    ObjectSlot& slot = table.slots[index];
    slot.object = this;
    _handle = {index, slot.generation};
    ++table.live;
}

Object::~Object() {
    HandleTable& table = Table();
    ObjectSlot& slot = table.slots[_handle.index];
    slot.object = nullptr;
    ++slot.generation;
    // After 0xFFFFFFFF the count wraps to 0, the generation of a default handle, so it is skipped.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    table.freeSlots.push_back(_handle.index);
    --table.live;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

} // namespace engine
