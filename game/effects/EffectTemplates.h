#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "game/services/ResArchiveManager.h"

// The effect managers' templates, fetched once by name from the resource registry; a missing one is logged
// for its owner and stays null, so its effect shows nothing.
template <std::size_t N>
std::array<const engine::Template*, N> FetchEffectTemplates(const std::array<const char*, N>& names,
                                                            std::string_view owner) {
    const ResArchiveManager* archive = ResArchiveManager::Instance();
    std::array<const engine::Template*, N> found{};
    for (std::size_t i = 0; i < N; ++i) {
        found[i] = archive != nullptr ? archive->GetTemplate(names[i]) : nullptr;
        if (found[i] == nullptr) {
            engine::Log::Error("{}.Init: no template {}", owner, names[i]);
        }
    }
    return found;
}
