#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/weapons/EquipmentBase.h"

class QianKunHoopBig;

// A small hoop worn like a shield. A hit that leaves it hits opens it into a large protective ring around
// its wearer (the small one hides meanwhile); when the ring closes by itself the small hoop comes back with
// the hits the ring had left. Its last hit knocks it off.
class QianKunHoop : public EquipmentBase {
public:
    static constexpr float ForceFactor = 10;
    static constexpr float TorqueFactor = 0.2f;

    // The template of the large ring.
    std::string TemplateBigHoop;

    void HitFly(engine::Vec2 direct) override;
    QianKunHoopBig* BigHoop() const;

private:
    void OpenBigHoop();
    void ReturnWithHits(int hits);

    engine::Ref<QianKunHoopBig> _bigHoop;
};
