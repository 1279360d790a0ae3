#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneService.h"

// Placeholder until the equipment screens are built: no view is made yet. It already listens to the
// equipment and gold changes of the progress store and the catalogue.
class EquipmentView : public engine::SceneInstance<EquipmentView>, public engine::Component {
public:
    void RefreshWeaponView() {}
    void RefreshHelmetView() {}
    void RefreshShieldView() {}
    void RefreshGold() {}
    // Opens the screen: 1 is its battle mode, from the success panel's equipment button.
    void Show(int showType);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription _weaponChanged;
    engine::Subscription _helmetChanged;
    engine::Subscription _shieldChanged;
    engine::Subscription _levelUpTried;
};
