#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/TableRow.h"
#include "game/data/ProjectileDef.h"

// The projectile table: one definition per row, in file order, looked up by template name.
//   -- Template,Name,HandScale,Launch
//   SpearAxeman,axemanspear,1,Spear
class ProjectileTable {
public:
    static constexpr std::string_view TableName = "Config/projectile";

    // The shipped table; rows that do not read are logged and left out.
    static ProjectileTable Load();
    // One row; a bad value fails the row, naming the field and the value.
    static ProjectileDef ReadRow(const engine::TableRow& row);

    ProjectileTable() = default;
    explicit ProjectileTable(std::vector<ProjectileDef> defs) : _defs(std::move(defs)) {}

    // Null when no row has that template.
    const ProjectileDef* Find(std::string_view name) const;
    const std::vector<ProjectileDef>& Defs() const { return _defs; }

private:
    std::vector<ProjectileDef> _defs;
};
