/*
 * Builds the view layer and keeps hold of it. Two static helpers make the canvas objects, Init
 * registers the manager, and LoadUIComplete fills the view references, asking the resource
 * registry for each template by name. The calls that show the exit prompt or the network notice
 * read those references and cope with empty ones, so they may come before the views exist.
 */
#include "game/screens/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/EquipmentView.h"
#include "game/screens/ExitGameTipView.h"
#include "game/screens/NoNetworkTipView.h"
#include "game/screens/PlayView.h"
#include "game/screens/SkinManager.h"
#include "game/screens/StartView.h"
#include "game/screens/WeaponLevelUpView.h"
#include "game/services/ResArchiveManager.h"

engine::GameObject* UIManager::CreateContentParent(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* views = scene.CreateObject("Views", canvas);
    views->AddComponent<engine::RectTransform>()->Stretch();
    return views;
}

engine::GameObject* UIManager::CreateAllCover(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* cover = scene.CreateObject("AllCover", canvas);
    // Switched off before the input cover is added, so the cover does not start out blocking
    // touches.
    cover->SetActive(false);
    cover->AddComponent<engine::RectTransform>();
    cover->AddComponent<engine::InputCover>();
    return cover;
}

void UIManager::Init() {
    RegisterInstance();
}

void UIManager::OnDestroy() {
    UnregisterInstance();
}

StartView* UIManager::GetStartView() const {
    return _startView.Get();
}

ExitGameTipView* UIManager::GetExitGameTipView() const {
    return _exitGameTipView.Get();
}

NoNetworkTipView* UIManager::GetNoNetworkTipView() const {
    return _noNetworkTipView.Get();
}

engine::GameObject* UIManager::InstantiateView(const std::string& nameStr) {
    if (ResArchiveManager::Instance() == nullptr) {
        // The null goes on through CreateView, so the view's reference stays empty.
        engine::Log::Error("view {} not made: there is no resource registry", nameStr);
        return nullptr;
    }
    return ResArchiveManager::Instance()->InstantiateTemplate(nameStr, ContentParentTrans.Get());
}

void UIManager::LoadUIComplete() {
    // Behind every view: the look themes' own backdrops.
    if (SkinManager* skins = SkinManager::Instance()) {
        skins->SetBackdrops(InstantiateView("SkinBackdrops"));
    }
    // CreateView also gives null when the template was made but its root has no component of the
    // wanted type; the object itself then stays under the parent.
    _startView = CreateView<StartView>("StartView");
    _playView = CreateView<PlayView>("PlayView");
    _equipmentView = CreateView<EquipmentView>("EquipmentView");
    _weaponLevelUpView = CreateView<WeaponLevelUpView>("WeaponLevelUpView");
    _gdprView = InstantiateView("GDPRView");
    _exitGameTipView = CreateView<ExitGameTipView>("ExitGameTipView");
    // The shop registers itself; nothing here keeps it.
    InstantiateView("ShopViewNew");
    _noNetworkTipView = CreateView<NoNetworkTipView>("NoNetworkTipView");
}

void UIManager::ShowOrHideAllCover(bool isShow) {
    if (AllCover) {
        AllCover->SetActive(isShow);
    }
}

bool UIManager::ShowExitGameTipView() {
    // Two back presses in a row: the first finds the prompt down, shows it and gives true; the
    // second finds it up and gives false.
    ExitGameTipView* tip = _exitGameTipView.Get();
    if (tip == nullptr) {
        return true;
    }
    if (tip->IsShowing()) {
        return false;
    }
    tip->Show();
    return true;
}

void UIManager::ShowOrHideNoNetworkTipView(bool isVisible) {
    NoNetworkTipView* notice = _noNetworkTipView.Get();
    if (notice == nullptr) {
        return;
    }
    if (isVisible) {
        notice->Show();
    } else {
        notice->Hide();
    }
}
