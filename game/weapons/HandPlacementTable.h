#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/TableRow.h"

// Where the player's hand holds each weapon (Config/handplacement): the held weapon's local position on
// the forearm and its turn about z, one row per weapon id.
class HandPlacementTable {
public:
    static constexpr std::string_view TableName = "Config/handplacement";

    struct Placement {
        int WeaponId = 0;
        float X = 0;
        float Y = 0;
        float ZRotation = 0;
    };

    // The shipped table; rows that do not read are logged and left out.
    static HandPlacementTable Load();
    static Placement ReadRow(const engine::TableRow& row);

    HandPlacementTable() = default;
    explicit HandPlacementTable(std::vector<Placement> rows) : _rows(std::move(rows)) {}

    // Nothing for a weapon without a row.
    std::optional<Placement> Find(int weaponId) const;

private:
    std::vector<Placement> _rows;
};
