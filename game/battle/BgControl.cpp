/*
 * Builds the scenery objects, fills them with art from the packages and switches which background
 * is active. Create makes the bare pieces; Init has to follow once ResArchiveManager is there,
 * since it makes the theme backgrounds that ConfirmBg and ShowMainBg switch between. Both go
 * through ShowOnlyTheme, which sets each theme anew, so the result does not depend on what was
 * shown before. The cover is separate: ShowCover and HideCover only fade its colour.
 */
#include "game/battle/BgControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/BackdropCache.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/services/ResArchiveManager.h"

namespace {

// Matches no theme, as themes count from 1, so ShowOnlyTheme hides them all.
constexpr int NoTheme = 0;

void SetActiveIfPresent(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

BgControl* BgControl::Create(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("Bg");
    auto* control = root->AddComponent<BgControl>();
    root->AddComponent<engine::BackdropCache>()->SetBound("Background", DriftingOrderInLayer);
    control->BgParentObj = scene.CreateObject("BgParent", root);
    control->BgMainObj = scene.CreateObject("BgMain", root);
    auto* cover = scene.CreateObject("Cover", root)->AddComponent<engine::SpriteRenderer>();
    cover->SetSortingLayer("Background");
    cover->SetOrderInLayer(CoverOrderInLayer);
    cover->SetColor(control->_alphaColor);
    control->CoverSr = cover;
    return control;
}

void BgControl::Init() {
    RegisterInstance();
    if (CoverSr) {
        CoverSr->SetColor(_alphaColor);
    }
    // Cleared before the package check, so without packages ThemeBg returns null for each theme
    // and switching does nothing.
    _bgObjList.clear();
    ResArchiveManager* resources = ResArchiveManager::Instance();
    if (resources == nullptr) {
        engine::Log::Warning("scenery: no resource packages, the backgrounds stay empty");
        return;
    }
    DressScenePieces();
    for (int theme = 1; theme <= ThemeCount; ++theme) {
        engine::GameObject* bg =
            resources->InstantiateTemplate("Bg" + std::to_string(theme), BgParentObj.Get());
        // A missing template still takes its slot in the list as null. Skipping it would move the
        // later themes down, and ThemeBg finds theme 3 at position 2.
        SetActiveIfPresent(bg, false);
        _bgObjList.emplace_back(bg);
    }
}

// The scene's own pieces get their art from the packages, which load after the scene is built.
void BgControl::DressScenePieces() {
    ResArchiveManager& resources = *ResArchiveManager::Instance();
    if (BgMainObj) {
        resources.InstantiateTemplate(MenuBgTemplate, BgMainObj.Get());
    }
    if (CoverSr && CoverSr->Sprite() == nullptr) {
        CoverSr->SetSprite(resources.GetSprite(CoverSpriteType, CoverSpriteNumber));
    }
}

void BgControl::ConfirmBg() {
    SetActiveIfPresent(BgMainObj.Get(), false);
    ShowOnlyTheme(DataManager::Instance().GetCurThemeIndex());
}

void BgControl::ShowMainBg() {
    ShowOnlyTheme(NoTheme);
    SetActiveIfPresent(BgMainObj.Get(), true);
}

void BgControl::ShowOnlyTheme(int themeIndex) {
    for (int theme = 1; theme <= ThemeCount; ++theme) {
        SetActiveIfPresent(ThemeBg(theme), theme == themeIndex);
    }
}

engine::GameObject* BgControl::ThemeBg(int themeIndex) const {
    if (themeIndex < 1 || themeIndex > static_cast<int>(_bgObjList.size())) {
        return nullptr;
    }
    return _bgObjList[static_cast<std::size_t>(themeIndex - 1)].Get();
}

void BgControl::ShowCover() {
    if (CoverSr) {
        // Back to transparent first, so the fade in starts from 0 even if the cover was still
        // partly visible.
        CoverSr->SetColor(_alphaColor);
    }
    FadeCover(1);
}

void BgControl::HideCover() {
    FadeCover(0);
}

// A new fade replaces a running one, so a quick show-then-hide ends hidden.
void BgControl::FadeCover(float alpha) {
    engine::SpriteRenderer* cover = CoverSr.Get();
    if (cover == nullptr) {
        return;
    }
    engine::Tweens::Kill(cover);
    engine::Tweens::DoFade(cover, alpha, CoverFadeSeconds);
}

void BgControl::SwitchBgVisible() {
    GetGameObject().SetActive(!GetGameObject().ActiveSelf());
}

void BgControl::OnDestroy() {
    UnregisterInstance();
}
