/*
 * Keeps one table of 32 names for the whole process, where a name's slot is its layer index and an
 * empty string marks a free slot. Define fills the lowest free slot and no slot is cleared, so an
 * index keeps its name once given.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Built on first use; slot 0 is already taken, so the first new name gets 1.
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> table;
        table[Layers::Default] = "Default";
        return table;
    }();
    return names;
}

} // namespace

int Layers::Define(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) {
        return existing;
    }
    auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    Log::Error("no free layer for '{}'", name);
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first free slot.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[layer] : std::string();
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("unknown layer '{}' left out of a mask", name);
            continue;
        }
        mask |= Bit(layer);
    }
    return mask;
}

int Layers::Clamp(int layer) {
    return layer >= 0 && layer < Count ? layer : Default;
}

std::uint32_t Layers::Bit(int layer) {
    // Clamping keeps the shift within 0 to 31: layer 3 gives 8, layer 40 gives 1.
    return 1u << Clamp(layer);
}

} // namespace engine
