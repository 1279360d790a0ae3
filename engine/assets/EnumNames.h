#pragma once

#include <string_view>
#include <utility>

namespace engine {

// The names by which templates give an enum field, declared once per enum next to its registration:
//   template <> struct engine::EnumNames<RenderSpace> {
//       static constexpr std::pair<std::string_view, RenderSpace> Values[] = {{"World", RenderSpace::World}};
//   };
template <typename E> struct EnumNames;

// The name an enumerator is given by, or "?" for a value without one.
template <typename E> constexpr std::string_view EnumName(E value) {
    for (const auto& [name, enumerator] : EnumNames<E>::Values) {
        if (enumerator == value) {
            return name;
        }
    }
    return "?";
}

} // namespace engine
