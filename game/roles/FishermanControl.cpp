/*
 * Wraps the arriving caster's start and death with the switching of two splash objects, either of
 * which may be unset.
 */
#include "game/roles/FishermanControl.h"

#include "game/services/AdjustScreenControl.h"

void FishermanControl::Start() {
    ArrivingCasterControl::Start();
    ShowSplash(false);
    StartRoutine(ShowSplashNextFrame());
}

engine::Routine FishermanControl::ShowSplashNextFrame() {
    co_await engine::NextFrame{};
    ShowSplash(true);
}

void FishermanControl::RoleDeadAction() {
    ArrivingCasterControl::RoleDeadAction();
    ShowSplash(false);
}

engine::Vec3 FishermanControl::StartPosition(engine::Vec3 finalPos) const {
    // With a true height of 1000 the entry lies at y = -500 - 180 = -680; x and z are already the
    // final ones.
    return {finalPos.x, -AdjustScreenControl::TrueHeight() * 0.5f - EntryOffset, finalPos.z};
}

void FishermanControl::ShowSplash(bool isShow) {
    for (engine::GameObject* splash : {WateringObj1.Get(), WateringObj2.Get()}) {
        if (splash != nullptr) {
            splash->SetActive(isShow);
        }
    }
}
