#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/roles/ArrivingCasterControl.h"

// The fisherman rises out of the water below the bottom edge. Its two splashes are hidden on its first
// frame and shown from the next, so that they do not flash at the place it was made; they go at death.
class FishermanControl : public ArrivingCasterControl {
public:
    static constexpr float EntryOffset = 180;

    engine::Ref<engine::GameObject> WateringObj1;
    engine::Ref<engine::GameObject> WateringObj2;

    void Start() override;
    void RoleDeadAction() override;

protected:
    engine::Vec3 StartPosition(engine::Vec3 finalPos) const override;

private:
    engine::Routine ShowSplashNextFrame();
    void ShowSplash(bool isShow);
};
