/*
 * Feeds the shield tab's list with ids and sets up each cell for its shield.
 */
#include "game/screens/ShieldView.h"

#include <numeric>

#include "game/data/EquipmentDataManager.h"
#include "game/screens/ShieldCell.h"

void ShieldView::Awake() {
    if (RandomCellObj && EquipmentDataManager::Instance().IsAllShieldGot()) {
        RandomCellObj->SetActive(false);
    }
}

ShieldCell* ShieldView::GetShieldCell(int index) const {
    // The cast is unchecked: the list's cells must be ShieldCells.
    return static_cast<ShieldCell*>(CellAt(index));
}

std::vector<int> ShieldView::CellIds() const {
    // Ids are positions in the save list counted from 1: eight records give 1 to 8, none gives no
    // cells.
    std::vector<int> ids(EquipmentDataManager::Instance().ShieldSaveData.DataList.size());
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

void ShieldView::InitCell(EquipmentCellBase& cell, int id) {
    static_cast<ShieldCell&>(cell).Init(id);
}
