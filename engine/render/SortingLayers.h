#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The sorting layers, back to front. Renderers on a later layer draw over those on an earlier one,
// whatever their order in layer.
class SortingLayers {
public:
    static constexpr std::array<std::string_view, 4> Names{"Background", "Default", "Foreground", "UI"};
    static constexpr int DefaultIndex = 1;

    static std::optional<int> IndexOf(std::string_view name);
    static std::string_view NameOf(int index);
};

} // namespace engine
