#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SpriteSlot.h"

namespace engine {

class SpritePackage;

// The sprite names a template package uses, each with one slot shared by every field that names it, so
// the sprites are linked in once, after the sprite package is read.
class SpriteLinks {
public:
    std::shared_ptr<SpriteSlot> SlotFor(std::string_view name, std::string_view usedBy);
    // Fills every slot from the package; returns a line for each name the package lacks, with the first
    // template that uses it.
    std::vector<std::string> Link(const SpritePackage& sprites);
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::shared_ptr<SpriteSlot> slot;
        std::string usedBy;
    };
    std::map<std::string, Entry, std::less<>> _entries;
};

} // namespace engine
