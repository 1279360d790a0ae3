/*
 * Shows the start view on entry and passes it false, if it exists.
 */
#include "game/app/StartScene.h"

#include "game/ui/StartView.h"

void StartScene::Enter() {
    if (StartView::Instance != nullptr) {
        StartView::Instance->Show();
        StartView::Instance->InOrLeavingGame(false);
    }
}
