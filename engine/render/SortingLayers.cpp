/*
 * Converts between a sorting layer's name and its position in Names, which is also its drawing
 * rank; names must match exactly.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

std::optional<int> SortingLayers::IndexOf(std::string_view name) {
    auto it = std::find(Names.begin(), Names.end(), name);
    if (it == Names.end()) {
        return std::nullopt;
    }
    return static_cast<int>(it - Names.begin());
}

std::string_view SortingLayers::NameOf(int index) {
    if (index < 0 || index >= static_cast<int>(Names.size())) {
        // Out of range, such as -1 or 4, reads as "Default".
        return Names[DefaultIndex];
    }
    return Names[static_cast<std::size_t>(index)];
}

} // namespace engine
