#pragma once

#include "game/screens/EquipmentListView.h"

class WeaponCell;

// The weapon tab: one cell per weapon, by rarity, the more common first; weapons of one rarity keep their
// id order, so the list is the same on every run.
class WeaponView : public EquipmentListView {
public:
    WeaponCell* GetWeaponCell(int index) const;
    // The ids in list order.
    static std::vector<int> SortedIds();

protected:
    std::vector<int> CellIds() const override { return SortedIds(); }
    void InitCell(EquipmentCellBase& cell, int id) override;
    void OnCellSeen(EquipmentCellBase& cell) override;
};
