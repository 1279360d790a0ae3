#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The table of layer names. A scene object carries its layer as an index; physics masks and the layer
// collision matrix use one bit per index. "Default" is layer 0; the game defines its own names at start-up.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;

    // The layer of a name, given the next free index the first time it is defined; -1 when all are taken.
    static int Define(std::string_view name);
    // -1 for a name that was never defined.
    static int NameToLayer(std::string_view name);
    // Empty for an index without a name.
    static std::string LayerToName(int layer);
    // The bits of the named layers; an unknown name is logged and adds nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // The bit of one layer. An index outside the table counts as Default.
    static std::uint32_t Bit(int layer);
    static int Clamp(int layer);
};

} // namespace engine
