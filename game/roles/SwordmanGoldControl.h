#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"

// The gold runner of gold levels: it crosses the field from its entry point to the mirror point on the
// other side in 5 to 10 s, carrying gold (100 for a boss; otherwise 20 in 30 of 100 cases, else 10 with one
// of its two bags hidden) that it pays out as it loses hit points. One that is never killed escapes and is
// removed without a death sound. A hit pauses the run for 0.3 s, which then goes on where it stopped.
class SwordmanGoldControl : public RoleControlBase {
public:
    static constexpr int BossGold = 100;
    static constexpr int RichGold = 20;
    static constexpr int PoorGold = 10;
    // A draw from 0 to 99 of at least this carries the rich load.
    static constexpr int RichDrawFrom = 70;
    static constexpr float MinRunSeconds = 5;
    static constexpr float MaxRunSeconds = 10;
    static constexpr double HitPauseSeconds = 0.3;
    static constexpr int BossCoinCount = 40;
    static constexpr int CoinCount = 20;

    // The two bags it carries; they hang upright whatever the body does.
    engine::Ref<engine::GameObject> GoldTrans1;
    engine::Ref<engine::GameObject> GoldTrans2;

    // A hit took this fraction of its hit points: what it has lost so far pays out its share of the gold,
    // rounded up, less what it already paid, so that the whole load is paid once all hit points are gone.
    void GiveGold(float percent);

    int OwnGold() const { return _ownGold; }
    int PaidGold() const { return _paidGold; }
    float TotalTime() const { return _totalTime; }
    float FinalPosX() const { return _finalPosX; }

    void HitAction() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ChooseLoad();
    void Escape();

    engine::Ref<RoleBase> _role;
    engine::Vec3 _curPos;
    float _startPosX = 0;
    float _finalPosX = 0;
    // The game time the run started, moved on by every pause.
    double _moveTime = 0;
    bool _isStopMove = true;
    int _ownGold = 0;
    float _totalTime = 5;
    bool _isHitStop = false;
    float _lostShare = 0;
    int _paidGold = 0;
};
