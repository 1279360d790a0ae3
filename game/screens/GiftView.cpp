/*
 * Switches the gift tab's object on and off; Init and FrameUpdate only log, each behind its own
 * flag, because the open equipment screen calls FrameUpdate every frame.
 */
#include "game/screens/GiftView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void GiftView::Init() {
    if (!_isInitLogged) {
        _isInitLogged = true;
        engine::Log::Info("gift tab: the gift packs come with the shop; nothing to build");
    }
}

void GiftView::FrameUpdate() {
    if (!_isFrameLogged) {
        _isFrameLogged = true;
        engine::Log::Info("gift tab: the gift packs come with the shop; nothing to update");
    }
}

void GiftView::Show() {
    GetGameObject().SetActive(true);
}

void GiftView::Hide() {
    GetGameObject().SetActive(false);
}
