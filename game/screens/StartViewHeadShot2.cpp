/*
 * Each Show switches the object on again, which starts the pop in OnEnable, then adds to the combo
 * and reports it to the daily tasks. Update feeds frame time to the combo and calls Hide once it
 * has run out.
 */
#include "game/screens/StartViewHeadShot2.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/data/DailyTaskManager.h"

void StartViewHeadShot2::Awake() {
    RegisterInstance();
    if (TipTxt) {
        TipTxt->SetRaycastTarget(false);
    }
    GetGameObject().SetActive(false);
}

void StartViewHeadShot2::OnDestroy() {
    UnregisterInstance();
}

// Activated again for every headshot, so the pop plays again.
void StartViewHeadShot2::Show() {
    GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    _combo.Add();
    if (TipTxt) {
        TipTxt->SetText(_combo.Text());
    }
    DailyTaskManager& tasks = DailyTaskManager::Instance();
    tasks.ChangeTaskStats(DailyTaskTypeEnum::Headshot, -1);
    // Count is read after Add, so the task gets the size including this headshot.
    tasks.ChangeTaskStats(DailyTaskTypeEnum::HeadshotContinue, Count());
}

void StartViewHeadShot2::Hide() {
    _combo.Close(GetGameObject());
}

void StartViewHeadShot2::OnEnable() {
    engine::GameObject& display = GetGameObject();
    // An earlier pop may still be running; left alive, it would fight the new one over the scale.
    engine::Tweens::Kill(&display);
    display.GetTransform().SetLocalScale({PopScale, PopScale, 1});
    engine::Tweens::DoScale(&display, 1, PopSeconds).SetEase(engine::Ease::OutBack);
}

void StartViewHeadShot2::Update() {
    if (_combo.IsOverAfter(engine::Clock().DeltaTime())) {
        Hide();
    }
}
