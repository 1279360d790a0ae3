/*
 * Runs the game's start-up and its duties in each frame. Awake initialises the managers in a fixed
 * order and subscribes LoadComplete to the resource manager's Loaded event. LoadComplete then
 * replaces the loading screen with the working game and starts AfterLoad, which switches to the
 * start scene and may offer gifts. Separate routines send events meant to go out once per
 * installation, with flags in Prefs remembering across launches that they were sent. Update polls
 * the network, the back key and two managers, and the camera shakes run on request.
 */
#include "game/boot/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BgControl.h"
#include "game/battle/GameControl.h"
#include "game/boot/SceneFactory.h"
#include "game/data/DailyGiftManager.h"
#include "game/data/DailyTaskManager.h"
#include "game/data/DataManager.h"
#include "game/data/DateTimeRecordManager.h"
#include "game/data/StarterGiftManager.h"
#include "game/effects/PromptManager.h"
#include "game/screens/LoadingView.h"
#include "game/screens/UIManager.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LogSdkManager.h"
#include "game/services/NativeLocale.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/SceneMgr.h"
#include "game/services/StatsManager.h"
#include "game/services/TallyManager.h"

using engine::Prefs;

namespace {

constexpr double FirstLevelEventDelay = 5.0;
constexpr int RetentionHours = 6;
constexpr int RetentionHours24 = 24;
constexpr int GiftPopupMinLevel = 3;

// A plain function without captures, so that AfterLoad can either call it directly or hand it to
// the daily gift view as a callback.
void ShowStarterGiftIfNotAllBought() {
    if (!StarterGiftManager::Instance().IsAllBuy()) {
        StarterGiftManager::Instance().ShowView();
    }
}

} // namespace

// Creation steps, in their fixed order.
void GameManager::Awake() {
    RegisterInstance();
    engine::Engine::Get().SetTargetFrameRate(60);
    if (AdjustScreenContrl) {
        AdjustScreenContrl->Init();
    }
    // The tweening library needs no set-up beyond its defaults.
    DataManager::Instance().Init();
    engine::Haptics::Init();
    if (AudioMgr) {
        AudioMgr->Init();
    }
    SceneMgr::Instance().Init(std::make_unique<SceneFactory>());
    if (ResArchiveMgr) {
        // Subscribed before Init, so that a load which finishes inside Init is still noticed.
        _packagesLoaded = ResArchiveMgr->Loaded.Subscribe([this] { LoadComplete(); });
        ResArchiveMgr->Init();
    }
    if (UIMgr) {
        UIMgr->Init();
    }
    if (LoadingView) {
        LoadingView->Init();
    }
    // Reads the stored level, so it has to come after DataManager's Init above. A player already
    // past level 1 does not get the event, even if it was never sent.
    if (DataManager::Instance().Level() == 1 && Prefs::GetInt("IsRecordLevelOne", 0) == 0) {
        StartRoutine(RecordLevelOne());
    }
    ReadLocale();
}

void GameManager::ReadLocale() {
    std::string country = NativeLocale::GetCountryCode();
    _isChina = NativeLocale::IsChina();
    engine::Log::Info("国家代码: {} 语言: {} 完整语言: {}", country, NativeLocale::GetLanguage(false),
                      NativeLocale::GetLanguage(true));
}

engine::Routine GameManager::RecordLevelOne() {
    co_await engine::WaitForSeconds{FirstLevelEventDelay};
    StatsManager::Instance().LogEvent("Level001");
    // The flag is written only after the wait. If the game closes within the five seconds, nothing
    // has been sent or marked, and the next launch tries again as long as the level is still 1.
    Prefs::SetInt("IsRecordLevelOne", 1);
    TallyManager::LogEvent("Level_Archive", "001");
}

void GameManager::Start() {
    StartRoutine(SendRetentionEvents());
}

// Once per launch, one frame after the first: the hour count is fixed at launch.
engine::Routine GameManager::SendRetentionEvents() {
    co_await engine::NextFrame{};
    if (DateTimeRecordManager::Instance() == nullptr) {
        engine::Log::Warning("no launch record: retention events not checked");
        co_return;
    }
    // The two checks are independent and each has its own flag. With neither sent yet, 7 hours
    // sends only the first event, while a player who comes back after 30 hours sends both in the
    // same launch.
    int hours = DateTimeRecordManager::Instance()->GetOffsetFirstTimeHour();
    if (Prefs::GetInt("LogOffsetHour6", 0) == 0 && hours >= RetentionHours) {
        TallyManager::LogEvent("day1_retention", "0");
        LogSdkManager::LogEvent("day1_retention");
        Prefs::SetInt("LogOffsetHour6", 1);
    }
    if (Prefs::GetInt("LogOffsetHour24", 0) == 0 && hours >= RetentionHours24) {
        TallyManager::LogEvent("day1_retention_24h", "0");
        LogSdkManager::LogEvent("day1_retention_24h");
        Prefs::SetInt("LogOffsetHour24", 1);
    }
}

void GameManager::LoadComplete() {
    // A second Loaded event stops here; otherwise the background, the level control and the
    // advertisements would be initialised again and another BoxRewardView would be made.
    if (_loadCompleted) {
        return;
    }
    _loadCompleted = true;
    if (LoadingView) {
        LoadingView->Hide();
    }
    if (BgContrl) {
        BgContrl->Init();
    }
    if (UIManager::Instance() != nullptr) {
        UIManager::Instance()->LoadUIComplete();
    }
    if (GameContrl) {
        GameContrl->Init();
    }
    AdsManager::Instance().Init();
    StartRoutine(AfterLoad());
    PromptManager::Instance().Init();
    if (ResArchiveManager::Instance() != nullptr) {
        // Made here and not on demand, because GameBoxRewardPresenter only looks the reward box up
        // and logs an error when it finds none.
        ResArchiveManager::Instance()->InstantiateTemplate("BoxRewardView", nullptr);
    }
}

engine::Routine GameManager::AfterLoad() {
    // Relies on the SceneFactory given to SceneMgr in Awake, which has run by the time loading
    // completes.
    SceneMgr::Instance().SwitchToScene(EnumSceneID::START);
    StatsManager::Instance().Init();
    StatsManager::Instance().LogEventAttrib("af_login", {});
    co_await engine::NextFrame{};
    // Levels 1 and 2 see no gift view; the first offer comes at a launch with level 3 or higher
    // stored.
    if (DataManager::Instance().Level() < GiftPopupMinLevel) {
        co_return;
    }
    if (DailyGiftManager::Instance().IsPopupDailyGift()) {
        // The starter gift goes along as the daily gift view's callback and is not opened here as
        // well, so the two views are not both requested at once.
        DailyGiftManager::Instance().ShowView(ShowStarterGiftIfNotAllBought);
    } else {
        ShowStarterGiftIfNotAllBought();
    }
}

void GameManager::Update() {
    if (UIManager::Instance() != nullptr) {
        UIManager::Instance()->ShowOrHideNoNetworkTipView(!engine::DeviceInfo::IsInternetReachable());
    }
    HandleBackKey();
    DailyTaskManager::Instance().FrameUpdate();
    StatsManager::Instance().FrameUpdate();
}

// The first press shows the exit prompt; a press while it shows quits.
void GameManager::HandleBackKey() {
    if (!engine::Input::GetBackKeyDown() || UIManager::Instance() == nullptr) {
        return;
    }
    // A false result means that the prompt was already showing, so this press confirms the exit.
    if (!UIManager::Instance()->ShowExitGameTipView()) {
        engine::Engine::Get().RequestQuit();
    }
}

void GameManager::CameraShake() {
    StartShake(0.8, 10.0f, 10, 25.0f);
}
void GameManager::CameraShakeSmall() {
    StartShake(0.55, 6.5f, 6, 25.0f);
}

// A new shake stops the running one where it stands and shakes around that, possibly displaced, spot.
void GameManager::StartShake(double duration, float strength, int vibrato, float randomness) {
    engine::GameObject* camera = CameraMain.Get();
    if (camera == nullptr) {
        return;
    }
    // The false stops the old shake without completing it. Without this call two shakes would move
    // the same camera at the same time.
    engine::Tweens::Kill(camera, false);
    engine::Tweens::DoShakePosition(camera, duration, strength, vibrato, randomness, true);
}

void GameManager::OnDestroy() {
    // Pairs with RegisterInstance in Awake, so that Instance does not go on naming a destroyed
    // manager.
    UnregisterInstance();
}
