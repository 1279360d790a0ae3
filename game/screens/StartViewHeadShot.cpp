/*
 * Keeps its own headshot combo and mirrors the combo text onto two labels, while its object stays
 * inactive from Awake through each Show.
 */
#include "game/screens/StartViewHeadShot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

void StartViewHeadShot::Awake() {
    RegisterInstance();
    for (engine::Label* label : {TipTxt.Get(), TipTxt2.Get()}) {
        if (label != nullptr) {
            label->SetRaycastTarget(false);
        }
    }
    GetGameObject().SetActive(false);
}

void StartViewHeadShot::OnDestroy() {
    UnregisterInstance();
}

void StartViewHeadShot::Show() {
    GetGameObject().SetActive(false);
    // Counted before the text is read, so the labels include this headshot; a label left unset is
    // skipped.
    _combo.Add();
    SetTexts(_combo.Text());
}

void StartViewHeadShot::Hide() {
    _combo.Close(GetGameObject());
}

void StartViewHeadShot::SetTexts(const std::string& text) {
    for (engine::Label* label : {TipTxt.Get(), TipTxt2.Get()}) {
        if (label != nullptr) {
            label->SetText(text);
        }
    }
}
