/*
 * Shows the start view, then the play view, and starts the game last, skipping each one whose
 * instance is null.
 */
#include "game/app/PlayScene.h"

#include "game/battle/GameControl.h"
#include "game/ui/PlayView.h"
#include "game/ui/StartView.h"

void PlayScene::Enter() {
    if (StartView::Instance != nullptr) {
        StartView::Instance->Show();
        StartView::Instance->InOrLeavingGame(true);
    }
    if (PlayView::Instance != nullptr) {
        PlayView::Instance->Show();
    }
    if (GameControl::Instance != nullptr) {
        GameControl::Instance->StartGame(true, false);
    }
}
