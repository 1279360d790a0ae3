/*
 * Builds the phrase that names what killed the player, with an article only when no killer is
 * given.
 */
#include "game/roles/DefeatCause.h"

#include <fmt/format.h>

#include "engine/assets/EnumNames.h"
#include "game/roles/EnemyTypeNames.h"
#include "game/roles/RoleBase.h"

namespace {

// The first letter alone decides: "an" for axe, "a" for spear, and "a" for an empty noun.
std::string_view IndefiniteArticle(std::string_view noun) {
    constexpr std::string_view vowels = "aeiouAEIOU";
    return !noun.empty() && vowels.find(noun.front()) != std::string_view::npos ? "an" : "a";
}

} // namespace

std::string DefeatCause::Describe(const RoleBase* killer, std::string_view weapon) {
    if (killer == nullptr) {
        return fmt::format("killed by {} {}", IndefiniteArticle(weapon), weapon);
    }
    return fmt::format("killed by {}'s {}", engine::EnumName(killer->EnemyType), weapon);
}
