/*
 * Supplies the shared equipment list with helmets: it names the ids to show and casts the cells
 * handed back to HelmetCell.
 */
#include "game/screens/HelmetView.h"

#include <numeric>

#include "game/data/EquipmentDataManager.h"
#include "game/screens/HelmetCell.h"

HelmetCell* HelmetView::GetHelmetCell(int index) const {
    return static_cast<HelmetCell*>(CellAt(index));
}

std::vector<int> HelmetView::CellIds() const {
    // Ids count up from 1, so three saved helmets give 1, 2, 3.
    std::vector<int> ids(EquipmentDataManager::Instance().HelmetSaveData.DataList.size());
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

void HelmetView::InitCell(EquipmentCellBase& cell, int id) {
    static_cast<HelmetCell&>(cell).Init(id);
}

void HelmetView::OnCellSeen(EquipmentCellBase& cell) {
    static_cast<HelmetCell&>(cell).OnSeen();
}
