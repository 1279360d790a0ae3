#pragma once

#include "game/screens/EquipmentCellBase.h"

struct ShieldConfigData;

// One shield of the equipment screen: not owned (for sale, or locked for the two that only rewards grant),
// owned or carried. Buying, carrying and putting down re-check the catalogue first.
class ShieldCell : public EquipmentCellBase {
public:
    void Init(int id);
    void RefreshView() override;
    int StateNow() const;
    // Shields 7 and 8 come only from rewards: never sold here.
    static bool IsForSale(int id);

    void OnClickEquip() override;
    void OnClickEquipNo() override;
    void OnClickBuy() override;

private:
    const ShieldConfigData* Config() const;
};
