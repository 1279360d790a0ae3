#pragma once

#include "game/screens/EquipmentListView.h"

class HelmetCell;

// The helmet tab: one cell per helmet, in id order.
class HelmetView : public EquipmentListView {
public:
    HelmetCell* GetHelmetCell(int index) const;

protected:
    std::vector<int> CellIds() const override;
    void InitCell(EquipmentCellBase& cell, int id) override;
    void OnCellSeen(EquipmentCellBase& cell) override;
};
