/*
 * Entering shows the start view and the play view before it starts the level, and skips whichever
 * of the three has no instance.
 */
#include "game/screens/PlayScene.h"

#include "game/battle/GameControl.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"

void PlayScene::Enter() {
    if (StartView::Instance() != nullptr) {
        StartView::Instance()->Show();
        StartView::Instance()->InOrLeavingGame(true);
    }
    if (PlayView::Instance() != nullptr) {
        PlayView::Instance()->Show();
    }
    if (GameControl::Instance() != nullptr) {
        GameControl::Instance()->StartGame(true, false);
    }
}
