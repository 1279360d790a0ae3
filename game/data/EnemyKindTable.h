#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/TableRow.h"
#include "game/data/EnemyKind.h"

// The enemy kinds table: one kind per row, in file order, looked up by its type value.
//   -- Type,Name,Template,Role,Controller,Projectile,MinAngle,MaxAngle,Group,Entry,Apple,Equipment,Guarded,
//   -- Hidden
//   22,Axeman,EnemyAxeman,CasterRole,EnemyStandControl,SpearAxeman,-10,78,1,Column,-,-,0,-
class EnemyKindTable {
public:
    static constexpr std::string_view TableName = "Config/Enemy/kinds";
    // The kind whose row also makes every type value the table does not list.
    static constexpr ::EnemyType FallbackType = ::EnemyType::Archer;

    // The shipped table; rows that do not read are logged and left out.
    static EnemyKindTable Load();
    // One row; a bad value fails the row, naming the field and the value.
    static EnemyKind ReadRow(const engine::TableRow& row);

    EnemyKindTable() = default;
    explicit EnemyKindTable(std::vector<EnemyKind> kinds) : _kinds(std::move(kinds)) {}

    // Null when no row has that type.
    const EnemyKind* Find(::EnemyType type) const;
    const std::vector<EnemyKind>& Kinds() const { return _kinds; }

private:
    std::vector<EnemyKind> _kinds;
};
