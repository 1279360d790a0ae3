/*
 * Fetches the templates and icons of the weapons, helmets and shields once, so that later lookups
 * by id only index a list. Init takes the smaller of the saved record count and the table's row
 * count for each kind, builds registry names from the numbers 1 upwards and stores the results in
 * that order. The getters all go through At, which turns an id back into a position.
 * EquipmentDataManager must have its tables and saved lists filled before Init, or the lists stay
 * empty.
 */
#include "game/data/EquipmentResManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/data/EquipmentDataManager.h"
#include "game/services/ResArchiveManager.h"

namespace {

// Ids start at 1, so id 1 reads index 0. Testing for less than 1 first keeps a negative id from
// turning into a huge unsigned index.
template <typename T> T At(const std::vector<T>& list, int id) {
    if (id < 1 || static_cast<std::size_t>(id) > list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(id - 1)];
}

// Saved records beyond the table (a table that lost rows, a store of a later version) stay in the store
// for the player, but have nothing to show: they get no entry, so every lookup of them gives nothing.
std::size_t ShownRecords(const char* kind, std::size_t saved, int tableRows) {
    const auto rows = static_cast<std::size_t>(std::max(tableRows, 0));
    if (saved <= rows) {
        return saved;
    }
    // With 17 saved and 15 rows this logs 16 to 17 and returns 15.
    engine::Log::Warning(
        "EquipmentResManager.Init: saved {} {} to {} are beyond the table of {}; kept in the "
        "store and not shown",
        kind, rows + 1, saved, rows);
    return rows;
}

} // namespace

void EquipmentResManager::Init() {
    // Cleared before the registry check, so a repeated Init does not append twice and a failed one
    // leaves every lookup null.
    _weaponShowList.clear();
    _weaponList.clear();
    _weaponIconList.clear();
    _helmetList.clear();
    _shieldList.clear();
    const ResArchiveManager* archive = ResArchiveManager::Instance();
    if (archive == nullptr) {
        engine::Log::Error("EquipmentResManager.Init: the resource registry is not there");
        return;
    }
    const EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    const std::size_t weapons =
        ShownRecords("weapons", catalogue.WeaponSaveData.DataList.size(), catalogue.TotalWeaponCount());
    // Results are stored unchecked: a null must still hold its place, or later ids would shift.
    // For i = 3 the sprite name is "3_1" and all three entries land at index 2.
    for (std::size_t i = 1; i <= weapons; ++i) {
        std::string number = std::to_string(i);
        _weaponShowList.push_back(archive->GetTemplate("WeaponPlayerShow" + number));
        _weaponList.push_back(archive->GetTemplate("WeaponPlayer" + number));
        _weaponIconList.push_back(archive->GetSprite("Weapon", number + "_1"));
    }
    const std::size_t helmets =
        ShownRecords("helmets", catalogue.HelmetSaveData.DataList.size(), catalogue.TotalHelmetCount());
    for (std::size_t i = 1; i <= helmets; ++i) {
        _helmetList.push_back(archive->GetTemplate("Helmet" + std::to_string(i)));
    }
    const std::size_t shields =
        ShownRecords("shields", catalogue.ShieldSaveData.DataList.size(), catalogue.TotalShieldCount());
    for (std::size_t i = 1; i <= shields; ++i) {
        _shieldList.push_back(archive->GetTemplate("Shield" + std::to_string(i)));
    }
}

const engine::Template* EquipmentResManager::GetWeapon(int id) const {
    return At(_weaponList, id);
}

const engine::Template* EquipmentResManager::GetWeaponShow(int id) const {
    return At(_weaponShowList, id);
}

std::shared_ptr<const engine::VectorSprite> EquipmentResManager::GetWeaponIcon(int id) const {
    return At(_weaponIconList, id);
}

const engine::Template* EquipmentResManager::GetHelmet(int id) const {
    return At(_helmetList, id);
}

const engine::Template* EquipmentResManager::GetShield(int id) const {
    return At(_shieldList, id);
}
