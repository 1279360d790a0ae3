#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"

class BoxBossControl;
class GuideAnimControl;
class GuideCircleControl;

// Runs one level of battle from its start to success or failure, and holds the flags every projectile and
// enemy consults.
class GameControl : public engine::SceneInstance<GameControl>, public engine::Component {
public:
    static constexpr float FailTimeScale = 0.7f;
    static constexpr double FailSlowMotionSeconds = 1.0;
    static constexpr double ExitSwitchDelay = 0.6;
    static constexpr double BossEntryDelay = 1.0;
    static constexpr double SuperBossEntryDelay = 2.0;
    static constexpr double BossDeadEffectDelay = 0.1;

    engine::Ref<engine::GameObject> PlayerParentTrans;
    engine::Ref<engine::GameObject> EnemyParentTrans;

    void Init();
    void StartGame(bool isReset, bool isOnTry);
    void Success();
    // The player lost; cause says what killed it, for the reports ("killed by Archer's arrow").
    void Fail(std::string cause = {});
    // What the last lost attempt was lost to; empty when nothing named it.
    const std::string& FailCause() const { return _failCause; }
    void ExitGame();
    void ShowBossBox(engine::Vec3 pos, bool isBetter);
    void SuperBossDeadSuccess() { _isSuccess = true; }
    void ShowBossDeadEffect();
    void DelayEnterBoss(std::function<void()> action);
    void DelayEnterSuperBoss(std::function<void()> action);
    static bool IsShowGuideAttack();
    void ShowOrHideGuideObj(bool isShow);
    void RestoreTimeScale();

    bool IsStart() const { return _isStart; }
    bool IsPause() const { return _isPause; }
    void SetIsPause(bool isPause) { _isPause = isPause; }
    bool IsSuccess() const { return _isSuccess; }

    // The key that marks a gold level as entered: "IsFirstEnterGoldLevel" followed by the level number.
    static std::string GoldLevelKey(int level);

    void OnDestroy() override;

private:
    void InstantiateParts();
    void FitBossDeadEffect();
    void HideBossBox();
    void StopLevelTimers();
    bool ShowSkinTrialOffer(bool isReset, bool isOnTry);
    void EnterOrSkipGoldLevel(bool isReset);
    void StartWaves(bool isReset);
    engine::Routine EnterAfter(double seconds, std::function<void()>* callback);
    engine::Routine ShowBossDeadEffectAfterDelay();

    engine::Ref<BoxBossControl> _boxBossContrl;
    engine::Ref<engine::GameObject> _guideObj;
    engine::Ref<GuideCircleControl> _guideCircleContrl;
    engine::Ref<engine::GameObject> _bossDeadEffectObj;
    engine::Ref<GuideAnimControl> _guideAnimContrl;
    bool _isStart = false;
    std::string _failCause;
    bool _isPause = false;
    bool _isSuccess = false;
    std::function<void()> _enterBossCallBack;
    std::function<void()> _enterSuperBossCallBack;
};
