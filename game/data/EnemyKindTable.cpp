/*
 * Turns rows of the enemy kinds table into EnemyKind records and finds them by type. The EnumNames
 * lists map the words used in the table to enum values. ReadRow picks each field by its column
 * position, so a change of column order has to be made there too.
 */
#include "game/data/EnemyKindTable.h"

#include <algorithm>

#include "engine/assets/TableReader.h"

// These specialisations have to stand before ReadRow, whose row.Name calls use them; a rule can be
// written in the table only once it is named here.
template <> struct engine::EnumNames<EnemyKind::EntryRule> {
    using Rule = EnemyKind::EntryRule;
    static constexpr std::pair<std::string_view, Rule> Values[] = {{"Column", Rule::Column},
                                                                   {"WalkIn", Rule::WalkIn},
                                                                   {"WalkInAnyHeight", Rule::WalkInAnyHeight},
                                                                   {"Rows", Rule::Rows},
                                                                   {"Guard", Rule::Guard}};
};
template <> struct engine::EnumNames<EnemyKind::AppleRule> {
    using Rule = EnemyKind::AppleRule;
    static constexpr std::pair<std::string_view, Rule> Values[] = {
        {"-", Rule::None}, {"Loose", Rule::Loose}, {"Held", Rule::Held}};
};
template <> struct engine::EnumNames<EnemyKind::EquipmentRule> {
    using Rule = EnemyKind::EquipmentRule;
    static constexpr std::pair<std::string_view, Rule> Values[] = {
        {"-", Rule::None}, {"Helmet", Rule::Helmet}, {"HelmetShield", Rule::HelmetShield}};
};

namespace {

constexpr std::string_view NoChild = "-";

} // namespace

EnemyKindTable EnemyKindTable::Load() {
    return EnemyKindTable(engine::TableReader::Read(TableName, 0, ReadRow));
}

EnemyKind EnemyKindTable::ReadRow(const engine::TableRow& row) {
    EnemyKind kind;
    // The number is not checked against the enumerators, so a kind can use a value that EnemyType
    // does not name.
    kind.Type = static_cast<::EnemyType>(row.Int(0));
    kind.Name = row.String(1);
    kind.Template = row.String(2);
    kind.Role = row.String(3);
    kind.Controller = row.String(4);
    kind.Projectile = row.String(5);
    kind.MinAngle = row.Float(6);
    kind.MaxAngle = row.Float(7);
    kind.IsGroup = row.Flag(8);
    kind.Entry = row.Name<EnemyKind::EntryRule>(9);
    kind.Apple = row.Name<EnemyKind::AppleRule>(10);
    kind.Equipment = row.Name<EnemyKind::EquipmentRule>(11);
    kind.IsGuarded = row.Flag(12);
    const std::string hidden = row.String(13);
    // The table writes a dash for no child, while HiddenChild uses an empty text for that.
    kind.HiddenChild = hidden == NoChild ? "" : hidden;
    if (kind.MinAngle > kind.MaxAngle) {
        row.Fail("MinAngle " + row.String(6) + " above MaxAngle " + row.String(7));
    }
    return kind;
}

const EnemyKind* EnemyKindTable::Find(::EnemyType type) const {
    auto found = std::find_if(_kinds.begin(), _kinds.end(),
                              [type](const EnemyKind& kind) { return kind.Type == type; });
    // The first row wins when two share a type. The pointer goes into _kinds and lasts no longer
    // than that list.
    return found != _kinds.end() ? &*found : nullptr;
}
