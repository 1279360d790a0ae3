/*
 * Passes the battle's calls on to the play view or the start view. The view is looked up again in
 * each call, so one that appears later is found without wiring, but a call made while it is absent
 * is dropped and not repeated.
 */
#include "game/boot/GameBattleViews.h"

#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"

void GameBattleViews::ShowOrHidePauseBtn(bool isShow) {
    if (PlayView* view = PlayView::Instance()) {
        view->ShowOrHidePauseBtn(isShow);
    }
}

void GameBattleViews::ShowSuccess() {
    if (PlayView* view = PlayView::Instance()) {
        view->ShowSuccess();
    }
}

void GameBattleViews::ShowFail() {
    if (PlayView* view = PlayView::Instance()) {
        view->ShowFail();
    }
}

void GameBattleViews::RefreshLevel() {
    if (StartView* view = StartView::Instance()) {
        view->RefreshLevel();
    }
}

void GameBattleViews::RefreshLevelProgress(float progress) {
    if (StartView* view = StartView::Instance()) {
        view->RefreshLevelProgress(progress);
    }
}
