/*
 * Keeps the placement rows in memory and finds one by a linear scan, handing back a copy; if an id
 * occurs twice, the first row wins.
 */
#include "game/weapons/HandPlacementTable.h"

#include <algorithm>

#include "engine/assets/TableReader.h"

HandPlacementTable HandPlacementTable::Load() {
    return HandPlacementTable(engine::TableReader::Read(TableName, 4, ReadRow));
}

// Column 0 is the integer id; columns 1 to 3 are floats in the order x, y, turn.
HandPlacementTable::Placement HandPlacementTable::ReadRow(const engine::TableRow& row) {
    return Placement{row.Int(0), row.Float(1), row.Float(2), row.Float(3)};
}

std::optional<HandPlacementTable::Placement> HandPlacementTable::Find(int weaponId) const {
    auto found = std::find_if(_rows.begin(), _rows.end(),
                              [weaponId](const Placement& row) { return row.WeaponId == weaponId; });
    return found != _rows.end() ? std::optional<Placement>(*found) : std::nullopt;
}
