/*
 * Moves a body across its field by clock time instead of speed, and pays out its gold in step with
 * the damage it takes. Start fixes the end points, the load and the duration; Update then works
 * out the position afresh from the share of that duration gone by, and calls Escape at the far
 * side. GiveGold keeps two running totals, the share lost and the gold paid, and pays the
 * difference.
 */
#include "game/roles/SwordmanGoldControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/MeleeFeedback.h"
#include "game/roles/RoleBase.h"

namespace {

// Shares of hit points add up in floats: three thirds must not round up to one coin more than carried.
constexpr float ShareTolerance = 1e-4f;

} // namespace

void SwordmanGoldControl::Start() {
    // ChooseLoad below asks the role whether this is a boss, so the role has to be found first.
    _role = GetGameObject().GetComponent<RoleBase>();
    _curPos = GetTransform().LocalPosition();
    _startPosX = _curPos.x;
    _finalPosX = -_startPosX;
    _moveTime = engine::Clock().Time();
    _isStopMove = false;
    if (auto* anim = GetGameObject().GetComponent<engine::Animator>()) {
        anim->SetInteger("move", 1);
    }
    ChooseLoad();
    _totalTime = engine::Random::Shared().Range(MinRunSeconds, MaxRunSeconds);
}

void SwordmanGoldControl::ChooseLoad() {
    engine::Random& random = engine::Random::Shared();
    if (_role && _role->IsBoss) {
        _ownGold = BossGold;
        return;
    }
    if (random.Range(0, 100) >= RichDrawFrom) {
        _ownGold = RichGold;
        return;
    }
    _ownGold = PoorGold;
    engine::GameObject* hidden = random.Range(0, 2) == 0 ? GoldTrans1.Get() : GoldTrans2.Get();
    if (hidden != nullptr) {
        hidden->SetActive(false);
    }
}

void SwordmanGoldControl::Update() {
    if (_isStopMove || !_role || _role->IsDead || _isPlaySuccessAction) {
        return;
    }
    const double now = engine::Clock().Time();
    if (_isHitStop || _isStunned) {
        // The run resumes where it stopped.
        _moveTime += engine::Clock().DeltaTime();
        return;
    }
    // With a 5 s run from x 500, 2 s in gives k = 0.4 and x = 500 - 1000 * 0.4 = 100. The clamp
    // keeps a late frame from overshooting.
    const auto k = static_cast<float>(std::clamp((now - _moveTime) / _totalTime, 0.0, 1.0));
    _curPos.x = _startPosX + (_finalPosX - _startPosX) * k;
    GetTransform().SetLocalPosition(_curPos);
    if (k >= 1) {
        Escape();
    }
}

void SwordmanGoldControl::Escape() {
    // Keeps a further Update from escaping twice.
    _isStopMove = true;
    MeleeFeedback::Current().EnemyDead(*_role, false, false);
    engine::Destroy(&GetGameObject());
}

void SwordmanGoldControl::LateUpdate() {
    for (engine::GameObject* bag : {GoldTrans1.Get(), GoldTrans2.Get()}) {
        if (bag != nullptr) {
            bag->GetTransform().SetEulerZ(0);
        }
    }
}

void SwordmanGoldControl::GiveGold(float percent) {
    // A NaN would stay in _lostShare for good.
    if (!std::isfinite(percent) || percent <= 0) {
        return;
    }
    _lostShare = std::min(_lostShare + percent, 1.0f);
    // The total owed is rounded, not the single payment: 10 gold lost in thirds owes 4, 7 and 10,
    // so it pays 4, 3 and 3.
    const int due = static_cast<int>(std::ceil(static_cast<float>(_ownGold) * _lostShare - ShareTolerance));
    const int pay = std::max(due - _paidGold, 0);
    if (pay == 0) {
        return;
    }
    _paidGold += pay;
    MeleeFeedback& feedback = MeleeFeedback::Current();
    feedback.ChangeGold(pay);
    engine::Rigidbody2D* trunk = _role ? _role->Body(0) : nullptr;
    const engine::Vec3 at = trunk != nullptr ? trunk->GetTransform().Position() : GetTransform().Position();
    feedback.CreateGoldLevelEffect(at, _role && _role->IsBoss ? BossCoinCount : CoinCount);
}

void SwordmanGoldControl::HitAction() {
    _isHitStop = true;
    PauseAfterHit(HitPauseSeconds, [this] { _isHitStop = false; });
}
