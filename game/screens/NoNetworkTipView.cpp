/*
 * Switches its own object on and off; each Show also moves it last among its siblings, and Awake
 * leaves it hidden.
 */
#include "game/screens/NoNetworkTipView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void NoNetworkTipView::Show() {
    GetGameObject().SetActive(true);
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAsLastSibling();
    }
}

void NoNetworkTipView::Hide() {
    GetGameObject().SetActive(false);
}

void NoNetworkTipView::Awake() {
    Hide();
}
