#include "game/roles/DefeatCause.h"

#include <fmt/format.h>

#include "engine/assets/EnumNames.h"
#include "game/roles/EnemyTypeNames.h"
#include "game/roles/RoleBase.h"

std::string DefeatCause::Describe(const RoleBase* killer, std::string_view weapon) {
    if (killer == nullptr) {
        return fmt::format("killed by a {}", weapon);
    }
    return fmt::format("killed by {}'s {}", engine::EnumName(killer->EnemyType), weapon);
}
