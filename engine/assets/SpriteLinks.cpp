/*
 * Hands out one shared slot per sprite name, then fills the slots in a single pass, so whoever
 * holds a slot gets its sprite without being visited again.
 */
#include "engine/assets/SpriteLinks.h"

#include <fmt/format.h>

#include "engine/assets/SpritePackage.h"

namespace engine {

std::shared_ptr<SpriteSlot> SpriteLinks::SlotFor(std::string_view name, std::string_view usedBy) {
    auto found = _entries.find(name);
    if (found == _entries.end()) {
        // Later users of a known name get the same slot, and their usedBy is dropped.
        found =
            _entries.emplace(std::string(name), Entry{std::make_shared<SpriteSlot>(), std::string(usedBy)})
                .first;
    }
    return found->second.slot;
}

std::vector<std::string> SpriteLinks::Link(const SpritePackage& sprites) {
    std::vector<std::string> missing;
    for (auto& [name, entry] : _entries) {
        entry.slot->sprite = sprites.Find(name);
        if (!entry.slot->sprite) {
            missing.push_back(fmt::format("template {}: no sprite named {}", entry.usedBy, name));
        }
    }
    return missing;
}

} // namespace engine
