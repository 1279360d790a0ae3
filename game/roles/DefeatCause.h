#pragma once

#include <string>
#include <string_view>

class RoleBase;

// How the reports name what killed the player: "killed by Archer's arrow", or "killed by a spear" when the
// thrower is gone.
class DefeatCause {
public:
    static std::string Describe(const RoleBase* killer, std::string_view weapon);
};
