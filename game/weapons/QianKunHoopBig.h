#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"
#include "game/weapons/EquipmentBase.h"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The large ring a hit hoop opens into: it absorbs the hits the hoop had left for 3.5 s, then closes (the
// animation's "End") and hands the hits back; its last hit breaks it ("Break"), and the broken ring falls.
// Its animations call StartEnd, RestoreEnd and BreakEnd.
class QianKunHoopBig : public EquipmentBase, public engine::AnimationEventReceiver {
public:
    static constexpr double LifeSeconds = 3.5;

    // From the template.
    engine::Ref<engine::Collider2D> Collider2D;
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::Rigidbody2D> Rig;

    QianKunHoopBig();
    void Init();
    void HitFly(engine::Vec2 direct) override;
    bool IsEnded() const { return _isEnd; }

    // Animation events.
    void StartEnd();
    void RestoreEnd();
    void BreakEnd();

    void Update() override;

private:
    void CloseWith(const char* trigger);

    double _startTime = 0;
    bool _isEnd = false;
};
