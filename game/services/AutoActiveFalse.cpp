#include "game/services/AutoActiveFalse.h"

#include "engine/core/GameObject.h"

void AutoActiveFalse::OnEnable() {
    StartRoutine(HideLater());
}

// The routine dies when the object is deactivated, so only the wait of the latest showing can end it.
engine::Routine AutoActiveFalse::HideLater() {
    co_await engine::WaitForSeconds{AutoTime};
    GetGameObject().SetActive(false);
}
