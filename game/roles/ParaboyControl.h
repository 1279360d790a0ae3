#pragma once

#include "engine/core/Ref.h"
#include "game/roles/ArrivingCasterControl.h"

namespace engine {
class Rigidbody2D;
}

// The paraboy drops in on an umbrella from beyond the top edge onto its ground piece, which waits on the
// spot from the start, gets up and throws after the usual wait. At its death an umbrella it still holds is
// let go to fall.
class ParaboyControl : public ArrivingCasterControl {
public:
    static constexpr float EntryOffset = 100;

    engine::Ref<engine::Rigidbody2D> UmbrellaRig;

    void Start() override;
    void MoveEndHandler() override;
    void RoleDeadAction() override;

protected:
    engine::Vec3 StartPosition(engine::Vec3 finalPos) const override;
    const char* ArrivalTrigger() const override { return "getup"; }
};
