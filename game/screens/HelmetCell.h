#pragma once

#include <string>

#include "game/screens/EquipmentCellBase.h"

struct HelmetConfigData;

// One helmet of the equipment screen: locked (with how to unlock it), for sale once its counter is reached,
// owned or worn. Buying, wearing and taking off re-check the catalogue first.
class HelmetCell : public EquipmentCellBase {
public:
    // Only a pack grants it, and it doubles the gold for kills.
    static constexpr int GoldHelmetId = 4;

    void Init(int id);
    void RefreshView() override;
    // The state the catalogue gives the helmet now.
    int StateNow() const;
    // Its list brought it into view: the new mark shows once and is then taken as seen.
    void OnSeen();

    void OnClickEquip() override;
    void OnClickEquipNo() override;
    void OnClickBuy() override;

    // The text of a locked helmet: how it is obtained, or its counter.
    static std::string LockedText(const HelmetConfigData& config, int counter);
    static std::string ProtectText(const HelmetConfigData& config);
    // The headshots or defeats the helmet's condition counts.
    static int Counter(const HelmetConfigData& config);

private:
    const HelmetConfigData* Config() const;
};
