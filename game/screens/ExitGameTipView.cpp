/*
 * Shows, hides and reports the exit prompt through its object's own active flag, keeping no
 * separate state.
 */
#include "game/screens/ExitGameTipView.h"

#include "engine/core/GameObject.h"

bool ExitGameTipView::IsShowing() const {
    return GetGameObject().ActiveSelf();
}

void ExitGameTipView::Show() {
    GetGameObject().SetActive(true);
}

void ExitGameTipView::Awake() {
    GetGameObject().SetActive(false);
}
