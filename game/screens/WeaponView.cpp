/*
 * Fills the equipment list with weapon cells: SortedIds gives the order, and the overrides hand
 * each cell to WeaponCell. The casts are unchecked, so every cell in this list must be a
 * WeaponCell.
 */
#include "game/screens/WeaponView.h"

#include <algorithm>
#include <numeric>

#include "game/data/EquipmentDataManager.h"
#include "game/screens/WeaponCell.h"

WeaponCell* WeaponView::GetWeaponCell(int index) const {
    return static_cast<WeaponCell*>(CellAt(index));
}

std::vector<int> WeaponView::SortedIds() {
    const EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    // Ids are taken to run from 1 without gaps: three saved weapons give 1, 2, 3.
    std::vector<int> ids(equipment.WeaponSaveData.DataList.size());
    std::iota(ids.begin(), ids.end(), 1);
    auto rareOf = [&equipment](int id) {
        const WeaponConfigData* config = equipment.GetWeaponConfigData(id);
        return config != nullptr ? config->Rare : 0;
    };
    // A weapon without config counts as rarity 0.
    std::stable_sort(ids.begin(), ids.end(), [&rareOf](int a, int b) { return rareOf(a) < rareOf(b); });
    return ids;
}

void WeaponView::InitCell(EquipmentCellBase& cell, int id) {
    static_cast<WeaponCell&>(cell).Init(id);
}

void WeaponView::OnCellSeen(EquipmentCellBase& cell) {
    static_cast<WeaponCell&>(cell).OnSeen();
}
