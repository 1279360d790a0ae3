#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneService.h"
#include "game/services/DebugSwitch.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class AdjustScreenControl;
class AudioManager;
class BgControl;
class GameControl;
class LoadingView;
class ResArchiveManager;
class UIManager;

// The start-up object: initialises every manager in a fixed order, finishes start-up once the resource
// packages are loaded, and does the per-frame duties that belong to no screen.
class GameManager : public engine::SceneInstance<GameManager>, public engine::Component {
public:
    // Build switch for a debug configuration; every test of it takes its normal branch when false.
    static constexpr bool IsDebug = DebugSwitch::IsDebug;

    // Wired by the scene before the object becomes active.
    engine::Ref<engine::GameObject> CameraMain;
    engine::Ref<AdjustScreenControl> AdjustScreenContrl;
    engine::Ref<GameControl> GameContrl;
    engine::Ref<AudioManager> AudioMgr;
    engine::Ref<UIManager> UIMgr;
    engine::Ref<ResArchiveManager> ResArchiveMgr;
    engine::Ref<BgControl> BgContrl;
    engine::Ref<::LoadingView> LoadingView;

    bool IsChina() const { return _isChina; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadComplete();
    void CameraShake();
    void CameraShakeSmall();

private:
    void ReadLocale();
    void StartShake(double duration, float strength, int vibrato, float randomness);
    void HandleBackKey();
    engine::Routine RecordLevelOne();
    engine::Routine SendRetentionEvents();
    engine::Routine AfterLoad();

    bool _isChina = false;
    engine::Subscription _packagesLoaded;
    bool _loadCompleted = false;
};
