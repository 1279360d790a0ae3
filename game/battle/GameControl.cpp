/*
 * Drives a level through its states: Init builds the managers and screen parts, StartGame resets
 * the state and starts the enemy stream, and Success, Fail or ExitGame ends it. The started flag
 * guards the endings, so the first of Success and Fail wins and a later one does nothing. Delayed
 * work runs as routines and invoked calls on this object, which lets StopLevelTimers cancel all of
 * it together. EnemyManager calls back into this class when the level is won or its boss is due.
 */
#include "game/battle/GameControl.h"

#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/BattleViews.h"
#include "game/battle/BgControl.h"
#include "game/battle/BoxBossControl.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GuideAnimControl.h"
#include "game/battle/GuideCircleControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/data/GuideManager.h"
#include "game/data/StarterGiftOnTrialManager.h"
#include "game/data/StatsDataManager.h"
#include "game/effects/EffectManager.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AudioManager.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/SceneMgr.h"
#include "game/services/StatsManager.h"
#include "game/weapons/WeaponManager.h"

using engine::NumberText;
using engine::Prefs;

namespace {

void LogWeaponUse() {
    StatsManager::Instance().LogEvent("WeaponUse" +
                                      NumberText::PadNumber(DataManager::Instance().WeaponId(), 2));
}

AudioManager* Audio() {
    return AudioManager::Instance();
}

// A null object and an object without the component both give an empty reference, so the later
// uses test the reference.
template <typename T> engine::Ref<T> ComponentOf(engine::GameObject* object) {
    return object != nullptr ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

} // namespace

// Level 6 gives "IsFirstEnterGoldLevel6"; a stored 1 means that the level has been entered before.
std::string GameControl::GoldLevelKey(int level) {
    return "IsFirstEnterGoldLevel" + std::to_string(level);
}

void GameControl::Init() {
    // Registered first, so that the managers set up below can already reach this object through
    // Instance.
    RegisterInstance();
    EquipmentResManager::Instance().Init();
    PlayerMgr::Instance().Init(PlayerParentTrans.Get());
    EnemyManager::Instance().Init(EnemyParentTrans.Get());
    WeaponManager::Instance().Init(PlayerParentTrans.Get());
    EffectManager::Instance().Init();
    GuideManager::Instance().Init();
    // The parts have to exist before the calls below can hide and fit them.
    InstantiateParts();

    HideBossBox();
    ShowOrHideGuideObj(false);
    if (_guideCircleContrl) {
        _guideCircleContrl->Hide();
    }
    FitBossDeadEffect();
    if (_guideAnimContrl) {
        _guideAnimContrl->Init();
    }
}

void GameControl::InstantiateParts() {
    auto make = [this](const char* name) {
        // Without the archive the parts stay empty, and the level runs without them.
        if (ResArchiveManager::Instance() == nullptr) {
            return static_cast<engine::GameObject*>(nullptr);
        }
        return ResArchiveManager::Instance()->InstantiateTemplate(name, &GetGameObject());
    };
    _boxBossContrl = ComponentOf<BoxBossControl>(make("BoxBoss"));
    _guideObj = make("Guide");
    _guideCircleContrl = ComponentOf<GuideCircleControl>(make("Guide2"));
    _bossDeadEffectObj = make("BossDeadEffect");
    _guideAnimContrl = ComponentOf<GuideAnimControl>(make("GuideAnim"));
}

// The two halves of the boss-death effect stay at the screen's sides whatever its width.
void GameControl::FitBossDeadEffect() {
    engine::GameObject* effect = _bossDeadEffectObj.Get();
    if (effect == nullptr) {
        return;
    }
    // The shift is added to the current position, so running this twice on the same effect would
    // push the halves out twice.
    float offset = AdjustScreenControl::OffsetWidthHalf();
    if (engine::GameObject* left = effect->GetChild(0)) {
        left->GetTransform().SetLocalPosition(left->GetTransform().LocalPosition() -
                                              engine::Vec3{offset, 0, 0});
    }
    if (engine::GameObject* right = effect->GetChild(1)) {
        right->GetTransform().SetLocalPosition(right->GetTransform().LocalPosition() +
                                               engine::Vec3{offset, 0, 0});
    }
    // Stays hidden until ShowBossDeadEffectAfterDelay turns it on.
    effect->SetActive(false);
}

void GameControl::HideBossBox() {
    if (_boxBossContrl) {
        _boxBossContrl->Hide();
    }
}

// A routine or a delayed call left from the level before (a slow-motion end, a failure panel, a scene
// switch) would otherwise reach into the one that follows.
void GameControl::StopLevelTimers() {
    StopAllRoutines();
    CancelInvoke();
}

void GameControl::StartGame(bool isReset, bool isOnTry) {
    _isSuccess = false;
    _isStart = true;
    _isPause = false;
    // Stopped before the time scale is set, so that no slow-motion end from the last level is left
    // to fire during this one.
    StopLevelTimers();
    engine::Clock().SetTimeScale(1.0f);
    WeaponManager::Instance().Reset();
    if (isReset) {
        StatsManager::Instance().LogEvent("GameRestart");
    }
    HideBossBox();
    // An offer ends the start here, before any enemy stream begins. A call with isOnTry true
    // passes this point without another offer.
    if (ShowSkinTrialOffer(isReset, isOnTry)) {
        return;
    }
    BattleViews::Current().ShowOrHidePauseBtn(true);
    // Has to come before the tutorial check and the waves, because it can change the level they
    // read.
    EnterOrSkipGoldLevel(isReset);

    bool guideAttack = IsShowGuideAttack();
    ShowOrHideGuideObj(false);
    if (guideAttack) {
        StatsManager::Instance().LogEventFacebook("tutorial_attempt", {{"content", "HowToPlay"}});
        // Holds a reference that can become empty, since the animation may finish after this
        // object has been destroyed.
        auto onAnimationEnd = [self = engine::Ref<GameControl>(this)] {
            if (!self) {
                return;
            }
            if (self->_guideCircleContrl) {
                self->_guideCircleContrl->Show([self](bool isShow) {
                    if (self) {
                        self->ShowOrHideGuideObj(isShow);
                    }
                });
            }
            // The tutorial starts the stream from the first enemy, even when the level itself was
            // started as a revive.
            self->StartWaves(true);
        };
        if (_guideAnimContrl) {
            _guideAnimContrl->Show(onAnimationEnd);
        } else {
            // Without the hand animation there is nothing to wait for.
            onAnimationEnd();
        }
    } else {
        StartWaves(isReset);
    }

    if (BgControl::Instance() != nullptr) {
        BgControl::Instance()->ConfirmBg();
    }
    StatsManager::Instance().LogEventFacebook("level_attempt", {{"level", DataManager::Instance().Level()}});
    StatsDataManager::Instance().StartGame(!isReset);
    if (Audio() != nullptr) {
        Audio()->PlayOrPauseBgAudio(true);
    }
}

// Every third level offers a skin trial, only on a fresh start: a revived level goes on where it was.
bool GameControl::ShowSkinTrialOffer(bool isReset, bool isOnTry) {
    // Levels 3, 6 and 9 qualify, while a revive or a start that comes from a trial does not.
    if (isOnTry || !isReset || DataManager::Instance().Level() % 3 != 0) {
        return false;
    }
    StarterGiftOnTrialManager& trial = StarterGiftOnTrialManager::Instance();
    // With no skin left to try, the level starts normally.
    if (trial.GetSkinIdListNoOnTrial().empty()) {
        return false;
    }
    trial.ShowView();
    return true;
}

// A gold level is played once. Entering it again on a fresh start skips to the next level; a revive in the
// middle of it goes on.
void GameControl::EnterOrSkipGoldLevel(bool isReset) {
    if (!EnemyManager::Instance().IsGoldLevel()) {
        return;
    }
    std::string key = GoldLevelKey(DataManager::Instance().Level());
    // The first entry stores the key and plays on. A later fresh start finds 1 and moves to the
    // next level; a revive finds 1 as well but changes nothing.
    if (Prefs::GetInt(key, 0) == 0) {
        Prefs::SetInt(key, 1);
        return;
    }
    if (isReset) {
        DataManager::Instance().ChangeLevel();
        BattleViews::Current().RefreshLevel();
    }
}

void GameControl::StartWaves(bool isReset) {
    // Run on this object, so StopLevelTimers also ends the enemy stream.
    StartRoutine(EnemyManager::Instance().StartGame(isReset));
}

void GameControl::Success() {
    // A second call, or one after a failure, must not advance the level again.
    if (!_isStart) {
        return;
    }
    _isSuccess = true;
    // From here on EnemyManager ignores deaths, and its stream stops at its next check.
    _isStart = false;
    DataManager::Instance().ChangeLevel();
    BattleViews::Current().ShowSuccess();
    LogWeaponUse();
}

void GameControl::Fail(std::string cause) {
    if (!_isStart) {
        return;
    }
    _isStart = false;
    _failCause = std::move(cause);
    // Comes before the Invoke below, which it would otherwise cancel, leaving the game in slow
    // motion. It also drops a boss entry that is still waiting.
    StopLevelTimers();
    EnemyManager::Instance().GameFailAction();
    BattleViews::Current().ShowOrHidePauseBtn(false);
    StatsManager::Instance().LogEvent("GameFailLevel" +
                                      NumberText::PadNumber(DataManager::Instance().Level(), 3));
    LogWeaponUse();
    engine::Clock().SetTimeScale(FailTimeScale);
    Invoke("RestoreTimeScale", FailSlowMotionSeconds, [this] { RestoreTimeScale(); });
    if (Audio() != nullptr) {
        Audio()->SwitchBgAudioToZero();
    }
}

void GameControl::RestoreTimeScale() {
    engine::Clock().SetTimeScale(1.0f);
    // When GuideManager reports that it handled the failure, the fail view is not shown.
    if (!GuideManager::Instance().GameFail()) {
        BattleViews::Current().ShowFail();
    }
}

void GameControl::ExitGame() {
    _isStart = false;
    _isPause = false;
    _isSuccess = false;
    // Clears old calls first; the scene switch scheduled below has to survive it.
    StopLevelTimers();
    engine::Clock().SetTimeScale(1.0f);
    EnemyManager::Instance().Reset();
    WeaponManager::Instance().Reset();
    Invoke("SwitchToStartScene", ExitSwitchDelay,
           [] { SceneMgr::Instance().SwitchToScene(EnumSceneID::START); });
    HideBossBox();
    ShowOrHideGuideObj(false);
    if (Audio() != nullptr) {
        Audio()->PlayOrPauseBgAudio(false);
    }
}

void GameControl::ShowBossBox(engine::Vec3 pos, bool isBetter) {
    // Marks the win but leaves the level started, so Success can still run afterwards.
    _isSuccess = true;
    if (_boxBossContrl) {
        _boxBossContrl->Show(pos, isBetter);
    }
}

void GameControl::ShowBossDeadEffect() {
    StartRoutine(ShowBossDeadEffectAfterDelay());
}

engine::Routine GameControl::ShowBossDeadEffectAfterDelay() {
    co_await engine::WaitForSeconds{BossDeadEffectDelay};
    // Tested after the wait, because the effect may have been destroyed in the meantime.
    if (_bossDeadEffectObj) {
        _bossDeadEffectObj->SetActive(true);
    }
}

void GameControl::DelayEnterBoss(std::function<void()> action) {
    if (BgControl::Instance() != nullptr) {
        // The cover goes up at once, ahead of the delay, and EnemyManager hides it when the boss
        // dies.
        BgControl::Instance()->ShowCover();
    }
    _enterBossCallBack = std::move(action);
    // The routine gets the address of the member and reads it after the wait, so an entry stored
    // again in the meantime would replace this one.
    StartRoutine(EnterAfter(BossEntryDelay, &_enterBossCallBack));
}

void GameControl::DelayEnterSuperBoss(std::function<void()> action) {
    // Works like DelayEnterBoss, with its own delay and stored entry, and raises no cover.
    _enterSuperBossCallBack = std::move(action);
    StartRoutine(EnterAfter(SuperBossEntryDelay, &_enterSuperBossCallBack));
}

// Runs the stored entry once and forgets it; stopping the routine (a new start, an exit) cancels the entry.
engine::Routine GameControl::EnterAfter(double seconds, std::function<void()>* callback) {
    co_await engine::WaitForSeconds{seconds};
    // Emptied before the call, so the entry cannot run twice and may itself store a new one.
    std::function<void()> action = std::exchange(*callback, nullptr);
    if (action) {
        action();
    }
}

bool GameControl::IsShowGuideAttack() {
    // A missing preference reads as 0, so the tutorial is due on level 1 until EnemyManager stores
    // 1 at the first kill.
    return Prefs::GetInt("GuideAttack", 0) == 0 && DataManager::Instance().Level() == 1;
}

void GameControl::ShowOrHideGuideObj(bool isShow) {
    if (_guideObj) {
        _guideObj->SetActive(isShow);
    }
    // Hiding the guide also hides the circle, but showing it leaves the circle as it is.
    if (!isShow && _guideCircleContrl) {
        _guideCircleContrl->Hide();
    }
}

void GameControl::OnDestroy() {
    // Keeps Instance from leading to a destroyed object.
    UnregisterInstance();
}
