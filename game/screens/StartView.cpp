#include "game/screens/StartView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/effects/PromptManager.h"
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
    MeasureBossHp();
    RefreshLevel();
}

void StartView::InOrLeavingGame(bool isIn) {
    LeaveBossStatus();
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

void StartView::RefreshGold(int /*oldGold*/, int addGold) {
    if (GoldTxt) {
        GoldTxt->SetText(fmt::format("{}", DataManager::Instance().Gold()));
    }
    // A hidden counter raises no prompt.
    if (addGold > 0 && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(ShowGoldPrompt(addGold));
    }
}

// Prompts that follow each other closely come 0.3 s apart, counted from the last one shown.
engine::Routine StartView::ShowGoldPrompt(int addGold) {
    if (engine::Clock().Time() - _goldTime <= GoldPromptGap) {
        co_await engine::WaitForSeconds{GoldPromptWait};
    }
    if (GoldAddTrans) {
        PromptManager::Instance().CreateAddGold(*GoldAddTrans, addGold);
    }
    _goldTime = engine::Clock().Time();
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

void StartView::MeasureBossHp() {
    if (BossHpImg && !_bossHpMeasured) {
        _bossHpFullWidth = BossHpImg->Size().x;
        _bossHpMeasured = true;
    }
}

void StartView::EnterBossStatus(const std::string& nameStr) {
    if (LevelTrans) {
        LevelTrans->SetActive(false);
    }
    if (BossHpObj) {
        BossHpObj->SetActive(true);
    }
    ChangeBossHp(1);
    if (BossNameTxt) {
        BossNameTxt->SetText(nameStr);
    }
}

void StartView::ChangeBossHp(float progress) {
    _bossHpFill = engine::Mathf::Clamp01(progress);
    MeasureBossHp();
    if (BossHpImg && _bossHpMeasured) {
        BossHpImg->SetSize({_bossHpFullWidth * _bossHpFill, BossHpImg->Size().y});
    }
}

void StartView::LeaveBossStatus() {
    if (LevelTrans) {
        LevelTrans->SetActive(true);
    }
    HideBossHpObj();
}

void StartView::HideBossHpObj() {
    if (BossHpObj) {
        BossHpObj->SetActive(false);
    }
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

void StartView::ShowOrHideChildren(bool isShow) {
    engine::Log::Debug("start screen menus {}", isShow ? "shown" : "hidden");
}
