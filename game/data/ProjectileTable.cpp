/*
 * Turns the rows of the projectile table into definitions and finds them by template name; Load
 * hands ReadRow to the table reader, which supplies the rows.
 */
#include "game/data/ProjectileTable.h"

#include <algorithm>

#include "engine/assets/TableReader.h"

// The spellings the Launch column accepts; a new LaunchRule needs its entry here before a row can
// name it.
template <> struct engine::EnumNames<ProjectileDef::LaunchRule> {
    using Rule = ProjectileDef::LaunchRule;
    static constexpr std::pair<std::string_view, Rule> Values[] = {{"Spear", Rule::Spear},
                                                                   {"Forward", Rule::Forward},
                                                                   {"Backward", Rule::Backward},
                                                                   {"Left", Rule::Left},
                                                                   {"None", Rule::None}};
};

ProjectileTable ProjectileTable::Load() {
    return ProjectileTable(engine::TableReader::Read(TableName, 0, ReadRow));
}

ProjectileDef ProjectileTable::ReadRow(const engine::TableRow& row) {
    // The values fill ProjectileDef in its declaration order, so swapping Template and Name there
    // would compile and mix them up.
    return ProjectileDef{row.String(0), row.String(1), row.Flag(2), row.Name<ProjectileDef::LaunchRule>(3)};
}

const ProjectileDef* ProjectileTable::Find(std::string_view name) const {
    // A linear search: of duplicate templates the first row wins. The pointer is into _defs and
    // must not outlive it.
    auto found = std::find_if(_defs.begin(), _defs.end(),
                              [name](const ProjectileDef& def) { return def.Template == name; });
    return found != _defs.end() ? &*found : nullptr;
}
