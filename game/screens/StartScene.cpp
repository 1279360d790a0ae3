/*
 * Shows the start view, if there is one, in its menu state.
 */
#include "game/screens/StartScene.h"

#include "game/screens/StartView.h"

void StartScene::Enter() {
    if (StartView::Instance() != nullptr) {
        StartView::Instance()->Show();
        StartView::Instance()->InOrLeavingGame(false);
    }
}
