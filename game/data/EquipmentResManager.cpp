#include "game/data/EquipmentResManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/data/EquipmentDataManager.h"
#include "game/services/ResArchiveManager.h"

namespace {

template <typename T> T At(const std::vector<T>& list, int id) {
    if (id < 1 || static_cast<std::size_t>(id) > list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(id - 1)];
}

} // namespace

void EquipmentResManager::Init() {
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
    std::size_t weapons = catalogue.WeaponSaveData.DataList.size();
    for (std::size_t i = 1; i <= weapons; ++i) {
        std::string number = std::to_string(i);
        _weaponShowList.push_back(archive->GetTemplate("WeaponPlayerShow" + number));
        _weaponList.push_back(archive->GetTemplate("WeaponPlayer" + number));
        _weaponIconList.push_back(archive->GetSprite("Weapon", number + "_1"));
    }
    for (std::size_t i = 1; i <= catalogue.HelmetSaveData.DataList.size(); ++i) {
        _helmetList.push_back(archive->GetTemplate("Helmet" + std::to_string(i)));
    }
    for (std::size_t i = 1; i <= catalogue.ShieldSaveData.DataList.size(); ++i) {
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
