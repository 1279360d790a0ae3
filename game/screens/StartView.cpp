#include "game/screens/StartView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SceneMgr.h"

void StartView::Awake() {
    RegisterInstance();
    _goldChanged = DataManager::Instance().GoldChanged.Subscribe(
        [this](int oldGold, int addGold) { RefreshGold(oldGold, addGold); });
    if (StartBtn) {
        StartBtn->AddListener([this] { StartGame(); });
    }
    Hide();
}

void StartView::OnDestroy() {
    _goldChanged.Reset();
    UnregisterInstance();
}

void StartView::Show() {
    GetGameObject().SetActive(true);
}

void StartView::Hide() {
    GetGameObject().SetActive(false);
}

// On the first frame shown; the bar's full width is read before anything shortens it.
void StartView::Start() {
    if (GoldTxt) {
        GoldTxt->SetText(fmt::format("{}", DataManager::Instance().Gold()));
    }
    if (LevelProgressTrans) {
        _progressFullWidth = LevelProgressTrans->Size().x;
        _progressMeasured = true;
    }
    RefreshLevel();
}

void StartView::InOrLeavingGame(bool isIn) {
    if (TitleTrans) {
        TitleTrans->SetActive(!isIn);
    }
    if (StartBtn) {
        StartBtn->GetGameObject().SetActive(!isIn);
    }
    if (StartBtnShadow) {
        StartBtnShadow->SetActive(!isIn);
    }
}

void StartView::RefreshGold(int /*oldGold*/, int /*addGold*/) {
    if (GoldTxt) {
        GoldTxt->SetText(fmt::format("{}", DataManager::Instance().Gold()));
    }
}

void StartView::RefreshLevel() {
    const int level = DataManager::Instance().Level();
    if (CurLevelTxt) {
        CurLevelTxt->SetText(fmt::format("{}", level));
    }
    if (NextLevelTxt) {
        NextLevelTxt->SetText(fmt::format("{}", level + 1));
    }
    RefreshLevelProgress(0);
}

void StartView::RefreshLevelProgress(float progress) {
    if (!LevelProgressTrans || !_progressMeasured) {
        return;
    }
    const engine::Vec2 size = LevelProgressTrans->Size();
    LevelProgressTrans->SetSize({_progressFullWidth * progress, size.y});
}

void StartView::StartGame() {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(AudioPlayType::Click);
    }
    PlayerMgr::Instance().EnterOrExitGame(true);
    SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
}

void StartView::EnterOrExitGame(bool isEnter) {
    engine::Log::Debug("start screen menus {}", isEnter ? "out" : "in");
}

void StartView::ShowOrHideChildren2(bool isShow) {
    engine::Log::Debug("start screen second group {}", isShow ? "shown" : "hidden");
}
