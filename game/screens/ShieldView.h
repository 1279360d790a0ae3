#pragma once

#include "game/screens/EquipmentListView.h"

class ShieldCell;

// The shield tab: one cell per shield, in id order. The random-shield offer its template may carry is
// hidden, since every shield can be had by itself.
class ShieldView : public EquipmentListView {
public:
    // Optional: the cell that would sell a random shield.
    engine::Ref<engine::GameObject> RandomCellObj;

    ShieldCell* GetShieldCell(int index) const;

    void Awake() override;

protected:
    std::vector<int> CellIds() const override;
    void InitCell(EquipmentCellBase& cell, int id) override;
};
