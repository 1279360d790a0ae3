#include "game/screens/EquipmentView.h"

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"

void EquipmentView::Awake() {
    RegisterInstance();
    DataManager& data = DataManager::Instance();
    _weaponChanged = data.WeaponChanged.Subscribe([this](int, int) { RefreshWeaponView(); });
    _helmetChanged = data.HelmetChanged.Subscribe([this](int) { RefreshHelmetView(); });
    _shieldChanged = data.ShieldChanged.Subscribe([this](int) { RefreshShieldView(); });
    _levelUpTried = EquipmentDataManager::Instance().LevelUpTried.Subscribe([this] { RefreshGold(); });
}

void EquipmentView::OnDestroy() {
    _weaponChanged.Reset();
    _helmetChanged.Reset();
    _shieldChanged.Reset();
    _levelUpTried.Reset();
    UnregisterInstance();
}

void EquipmentView::Show(int showType) {
    engine::Log::Debug("equipment screen asked for in mode {}", showType);
}
