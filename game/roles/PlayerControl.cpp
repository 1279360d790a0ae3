/*
 * Turns a drag of the pointer into a throw. Press stores the start point, Hold turns the drag into
 * an arm angle and a force and redraws the predicted path, and Release hands the force to the
 * role's Attack and starts a cooldown. _isStartShoot marks an open aim and _isPlayCastAnim a
 * running cooldown; together they decide whether Hold and Release act. Changing the weapon reloads
 * the force limits and corrects the arm offset that the aim relies on. A headshot can charge the
 * throw, and DoOnceAttack clears that charge.
 */
#include "game/roles/PlayerControl.h"
#include "game/roles/ProjectileLauncher.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Ballistics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/LineControl.h"
#include "game/roles/NeZhaFaceControl.h"
#include "game/roles/PlayerFeedback.h"
#include "game/roles/ProtectiveCover.h"
#include "game/services/JudgeClickUI.h"
#include "game/services/ResArchiveManager.h"

using engine::Ballistics;

PlayerControl::PlayerControl() {
    RegisterAnimationEvent("CastAnimPlayEnd", [this] { CastAnimPlayEnd(); });
}

// A display-only copy of a model (the shop's, the skin trial's) is made while the character lives and
// loses its controller before its first frame: it must not take the character's place as Instance.
void PlayerControl::Awake() {
    if (Instance() == nullptr) {
        TakePlayersPlace();
    }
    // The role and the caster role are looked up first, since RestArmOffset and HeldWeapon below
    // read them.
    _role = GetGameObject().GetComponent<RoleBase>();
    if (!CasterRole) {
        CasterRole = GetGameObject().GetComponent<::CasterRole>();
    }
    _anim = GetGameObject().GetComponent<engine::Animator>();
    _zeroAngleOffset = RestArmOffset();
    if (engine::GameObject* weapon = HeldWeapon()) {
        _pathLineRenderer = weapon->GetComponent<engine::LineRenderer>();
        if (engine::GameObject* lineObj = weapon->GetChild(1)) {
            _lineContrl = lineObj->GetComponent<LineControl>();
        }
    }
    ConfirmForceData();
}

void PlayerControl::Start() {
    // A character made while another held the place takes it on its first frame.
    if (Instance() != this) {
        TakePlayersPlace();
    }
    if (_role) {
        _role->SetHp(PlayerHp);
    }
    HideTrail();
}

void PlayerControl::OnDestroy() {
    LeavePlayersPlace();
}

// Runs from Awake when the place is free, otherwise from Start. The handlers capture this, so
// their subscriptions are kept in members for LeavePlayersPlace to end before the character is
// gone.
void PlayerControl::TakePlayersPlace() {
    RegisterInstance();
    engine::SceneServices& services = GetGameObject().GetScene().Services();
    services.Register<HelmetWearer>(*this);
    DataManager& data = DataManager::Instance();
    // A character that has handed its place to a newer one no longer follows the equipment.
    _helmetChanged = data.HelmetChanged.Subscribe([this](int id) {
        if (Instance() == this) {
            SetHelmet(id);
        }
    });
    _shieldChanged = data.ShieldChanged.Subscribe([this](int id) {
        if (Instance() == this) {
            SetShield(id);
        }
    });
}

void PlayerControl::LeavePlayersPlace() {
    _helmetChanged.Reset();
    _shieldChanged.Reset();
    GetGameObject().GetScene().Services().Unregister<HelmetWearer>(*this);
    UnregisterInstance();
}

void PlayerControl::SetEquipment(int weaponId, int helmetId, int shieldId) {
    SetWeapon(weaponId);
    SetHelmet(helmetId);
    SetShield(shieldId);
}

void PlayerControl::SetWeapon(int weaponId) {
    _weaponId = weaponId;
    if (CasterRole) {
        CasterRole->WeaponId = weaponId;
    }
    // Must be read before ChangeWeapon alters what the hand holds. A weapon turn that goes from 10
    // to 30 degrees adds 20 to the offset, so the new weapon still points along the drag.
    const float heldTurn = HeldWeaponTurn();
    PlayerFeedback::Current().ChangeWeapon(*this, weaponId);
    // The hand may hold the new weapon at another turn: the aim turns with it.
    _zeroAngleOffset += engine::Mathf::DeltaAngle(heldTurn, HeldWeaponTurn());
    // Looks the aim data up by _weaponId, which therefore has to be set by now.
    ConfirmForceData();
    _isUseNewModle = DataManager::IsWeaponUseOtherModel(weaponId);
}

void PlayerControl::SetHelmet(int helmetId) {
    _helmetId = helmetId;
    PlayerFeedback::Current().ChangeHelmet(*this, helmetId);
}

void PlayerControl::SetShield(int shieldId) {
    PlayerFeedback::Current().ChangeShield(*this, shieldId);
}

bool PlayerControl::IsHasShield() {
    return PlayerFeedback::Current().IsHasShield(*this);
}

void PlayerControl::HitShield() {
    PlayerFeedback::Current().HitShield(*this);
    if (_role) {
        _role->HitAction();
    }
}

// A character without a role counts as having full hit points and, in IsDead, as dead.
bool PlayerControl::IsFullHp() const {
    return !_role || _role->IsFullHp();
}

bool PlayerControl::IsDead() const {
    return !_role || _role->IsDead;
}

// Loads the limits of the current weapon and derives the force gained per pixel. With a minimum of
// 400, a maximum of 1000 and a ForceMaxPixel of 300, each pixel past the dead zone adds 600 / 300
// = 2.
void PlayerControl::ConfirmForceData() {
    // A weapon the aiming table lacks (logged when the table is read) aims as a plain spear.
    const WeaponAimConfigData* aim = EquipmentDataManager::Instance().GetWeaponAimConfigData(_weaponId);
    _aim = aim != nullptr ? *aim : WeaponAimConfigData{};
    _minForce = _aim.MinForce;
    _forceMaxPixel = _aim.ForceMaxPixel;
    _forceMinPixel = _aim.ForceMinPixel;
    // A template maximum below the minimum gives every drag the minimum rather than a force that falls.
    _forcePerPixel = std::max(0.0f, static_cast<float>(_maxForce - _minForce) / _forceMaxPixel);
    if (CasterRole) {
        CasterRole->SetMinMaxEulerAngle(_aim.ArmTag);
    }
}

// Points to the flag that a headshot sets for the current weapon, or is null when headshots do not
// charge it. MakeHeadShot and DoOnceAttack write through the pointer, so both change the same
// flag.
bool* PlayerControl::ChargedThrow() {
    switch (_aim.Charge) {
    case WeaponAimConfigData::HeadshotCharge::StraightThrow:
        return &IsTriggerEffect13;
    case WeaponAimConfigData::HeadshotCharge::SpecialThrow:
        return &IsTriggerSpecialEffect;
    case WeaponAimConfigData::HeadshotCharge::None:
        break;
    }
    return nullptr;
}

// Read from the rig as its template builds it, before any animation: the pose the idle and aiming clips
// hold the throwing arm in, with the held weapon wherever the model's hand puts it.
float PlayerControl::RestArmOffset() const {
    const engine::GameObject* weapon = HeldWeapon();
    const engine::GameObject* pivot = CasterRole ? CasterRole->UpperTrans.Get() : nullptr;
    if (weapon == nullptr || pivot == nullptr) {
        engine::Log::Warning("{}: no aiming pivot or held weapon; the aim takes no arm offset",
                             GetGameObject().Name());
        return 0;
    }
    // With the pivot at 10 degrees and the weapon at 35 the offset is 25: the weapon points 25
    // degrees above the arm.
    return engine::Mathf::DeltaAngle(pivot->GetTransform().EulerZ(), weapon->GetTransform().EulerZ());
}

// A negative result means that the drag is too short to throw. The other model ignores the length
// beyond that and gets the full force.
float PlayerControl::ForceForDrag(float distance) const {
    // Written as a negation so that a distance that is not a number is turned away too.
    if (!(distance > _forceMinPixel)) {
        return -1;
    }
    if (_isUseNewModle) {
        return MaxForce();
    }
    // With a ForceMaxPixel of 300, a ForceMinPixel of 20 and 2 per pixel, a drag of 170 adds 150 *
    // 2 = 300 to MinForce(), and from 320 on the gain stays at 600. While slowed it stops growing
    // at 150 pixels, so at 300.
    const float saturation = IsSlowed() ? _forceMaxPixel * 0.5f : _forceMaxPixel;
    return std::min(saturation, distance - _forceMinPixel) * _forcePerPixel + MinForce();
}

float PlayerControl::TrailGravityScale() const {
    return _isUseNewModle ? OtherModelGravityScale : ProjectileLauncher::Current().SpearGravityScale();
}

bool PlayerControl::IsRoleAlive() const {
    return _role && !_role->IsDead;
}

engine::GameObject* PlayerControl::HeldWeapon() const {
    return _role ? _role->WeaponTrans.Get() : nullptr;
}

float PlayerControl::HeldWeaponTurn() const {
    const engine::GameObject* weapon = HeldWeapon();
    return weapon != nullptr ? weapon->GetTransform().LocalEulerZ() : 0.0f;
}

// The drag is measured in the parent's local units, and these are what the aim table's pixel
// limits are compared with.
engine::Vec2 PlayerControl::PointerLocalPosition() const {
    engine::Vec3 world = engine::Input::GetPointerWorldPosition();
    engine::GameObject* parent = GetGameObject().Parent();
    engine::Vec3 local = parent != nullptr ? parent->GetTransform().InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

void PlayerControl::Update() {
    if (!IsRoleAlive()) {
        return;
    }
    // The three checks run in this order so that a press and release within one frame still pass
    // through Press, Hold and Release. A press on the UI leaves before Press and does not move the
    // start point.
    if (engine::Input::GetPointerDown()) {
        if (JudgeClickUI::Instance().IsClickUI()) {
            return;
        }
        Press();
    }
    if (engine::Input::GetPointerHeld()) {
        Hold();
    }
    if (engine::Input::GetPointerUp()) {
        Release();
    }
}

void PlayerControl::Press() {
    _isStartShoot = true;
    _lastPos = PointerLocalPosition();
    // Clears the force of the previous drag, so that a release without a new drag is judged as a
    // tap.
    _curForce = -1;
    if (_anim) {
        _anim->SetInteger("idle", 1);
    }
}

void PlayerControl::Hold() {
    // A press made during the cooldown is kept: if the pointer is still held when the cooldown
    // ends, aiming begins then, measured from where it was pressed.
    if (!_isStartShoot || _isPlayCastAnim) {
        return;
    }
    engine::GameObject* weapon = HeldWeapon();
    if (weapon != nullptr && !weapon->ActiveSelf()) {
        // The last throw's animation has not ended yet; the new aim takes the weapon back.
        if (CasterRole) {
            CasterRole->ShowWeapon();
        }
        if (_anim) {
            _anim->SetInteger("attackend", 1);
        }
    }
    const engine::Vec2 p = PointerLocalPosition();
    const float distance = engine::Vec2::Distance(p, _lastPos);
    // Coming back into the dead zone cancels the drag: the negative force keeps Release from
    // throwing at the old strength. A distance that is not finite is treated the same way.
    if (!std::isfinite(distance) || distance <= _forceMinPixel) {
        _curForce = -1;
        HideTrail();
        return;
    }
    // Crossing to the other side of the start point leaves the last angle, force and trail as they
    // were, so a release there throws with that aim.
    if (IsOnOtherSide(p)) {
        return;
    }
    TurnUpperBody(p);
    _curForce = ForceForDrag(distance);
    DrawTrailLine();
}

// The first point beyond the dead zone fixes the side for the whole aim, and Release clears it. If
// the press was at x = 100 and the drag first counted at x = 60, points at 100 or more are ignored
// until then; without this the arm would flip as the pointer crossed the start.
bool PlayerControl::IsOnOtherSide(engine::Vec2 p) {
    const bool forward = p.x >= _lastPos.x;
    if (!_isOnceAttackHasJudgeOperate) {
        _isOnceAttackHasJudgeOperate = true;
        _isOnceAttackForwordOperate = forward;
        return false;
    }
    return forward != _isOnceAttackForwordOperate;
}

// Pulling back to the lower left aims up to the right, as pushing up to the right does.
void PlayerControl::TurnUpperBody(engine::Vec2 p) {
    float angle = std::atan2(p.y - _lastPos.y, p.x - _lastPos.x) * engine::Mathf::Rad2Deg;
    // A pull to (-1, -1) gives -135 degrees and becomes 45, the same as a push to (1, 1).
    if (p.x < _lastPos.x) {
        angle = angle > 0 ? angle - 180.0f : angle + 180.0f;
    }
    // The role turns the arm, not the weapon, so the weapon's own angle is taken off: for an aim
    // of 45 degrees and an offset of 25 the arm goes to 20. _role needs no test here, as Update
    // stops without a living role.
    _role->SetUpperBodyAngle(angle - _zeroAngleOffset);
}

void PlayerControl::Release() {
    if (_anim) {
        _anim->SetInteger("idle", 0);
    }
    _isOnceAttackHasJudgeOperate = false;
    _isOnceAttackForwordOperate = false;
    // The idle pose and the chosen side are reset above even when no throw follows, so the next
    // drag picks its side afresh.
    if (!_isStartShoot || _isPlayCastAnim) {
        return;
    }
    // Without a usable drag the release may still be a tap, in which case JudgeTapThrow sets both
    // the angle and _curForce.
    if (_curForce <= 0) {
        JudgeTapThrow();
    }
    if (!(_curForce > 0)) {
        // Neither a drag nor a tap on an area: the aim stays open for a later release.
        return;
    }
    _isStartShoot = false;
    const float factor = IsSlowed() ? SlowedForceFactor : 1.0f;
    // The slowing factor is applied only here, not in the drawn trail, and the result is capped at
    // MaxForce().
    _role->Attack(true, std::min(_curForce * factor, MaxForce()));

    HideTrail();
    // Blocks Hold and Release until the delayed call below clears it. That call follows a timer,
    // not the end of the clip, which is why Hold has to cope with a weapon that is still hidden.
    _isPlayCastAnim = true;
    if (_anim) {
        // Back to 0 before the throw is triggered, so that the 1 set by CastAnimPlayEnd or Hold
        // can mark the end of this throw.
        _anim->SetInteger("attackend", 0);
        _anim->SetTrigger("attack");
    }
    Invoke("DelayCanAttack", IsSlowed() ? ThrowCooldown * 2 : ThrowCooldown,
           [this] { _isPlayCastAnim = false; });
    if (NeZhaFaceContrl) {
        NeZhaFaceContrl->ChangeHeadshot(false);
    }
    PlayerFeedback::Current().AddThrowWeaponCount();
}

// Throws at the lowest angle when the pointer is over a collider tagged as a tap area. Elsewhere
// it changes nothing and returns false, which leaves _curForce too low for Release to throw.
bool PlayerControl::JudgeTapThrow() {
    const engine::Vec3 world = engine::Input::GetPointerWorldPosition();
    const auto colliders = engine::Physics2D::OverlapCircleAll({world.x, world.y}, TapRadius);
    const bool onArea = std::any_of(colliders.begin(), colliders.end(),
                                    [](const engine::Collider2D* c) { return c->CompareTag(TapAreaTag); });
    if (!onArea) {
        return false;
    }
    _role->SetUpperBodyAngle(LowestAngle);
    _curForce = _isUseNewModle ? MaxForce() : MinForce();
    return true;
}

// Predicts the flight from the held weapon's present position and turn, so the arm must be turned
// before this is called, as Hold does. Without a weapon or a finite force the path is empty.
std::vector<engine::Vec3> PlayerControl::TrailPoints(float force) const {
    engine::GameObject* weapon = HeldWeapon();
    if (weapon == nullptr || !std::isfinite(force)) {
        return {};
    }
    const engine::Transform& pose = weapon->GetTransform();
    const float radians = pose.EulerZ() * engine::Mathf::Deg2Rad;
    const float speed = Ballistics::SpeedOfForce(std::clamp(force, 0.0f, MaxForce()));
    const engine::Vec2 velocity{std::cos(radians) * speed, std::sin(radians) * speed};
    engine::Vec2 fall = Ballistics::WorldGravity() * TrailGravityScale();

    int steps = TrailStraightSteps;
    // A charged straight throw is drawn without gravity and with a fixed number of steps; other
    // paths grow longer with the force.
    if (IsTriggerEffect13) {
        fall = {};
    } else {
        const float range = MaxForce() - MinForce();
        const float above = std::clamp(force, MinForce(), MaxForce()) - MinForce();
        // A force halfway between MinForce() and MaxForce() gives a step count halfway between
        // TrailMinSteps and TrailMaxSteps, rounded up below. Equal limits would divide by zero, so
        // they take the minimum. A changed step count can change the number of points, at which
        // LineControl restarts its dots and gives its haptic tap.
        const float j =
            range > 0 ? above * (TrailMaxSteps - TrailMinSteps) / range + TrailMinSteps : TrailMinSteps;
        steps = static_cast<int>(std::ceil(j));
    }

    const engine::Vec3 start = pose.Position();
    const std::vector<engine::Vec2> path =
        Ballistics::SteppedPath(start.XY(), velocity, fall, TrailStepSeconds, steps);
    std::vector<engine::Vec3> points;
    // Seven path points keep indices 0, 2, 4 and 6, which is four; the added 1 covers the odd one.
    points.reserve(path.size() / 2 + 1);
    // Every other point, from the first step's on.
    for (std::size_t i = 0; i < path.size(); i += 2) {
        points.emplace_back(path[i].x, path[i].y, start.z);
    }
    return points;
}

void PlayerControl::DrawTrailLine() {
    // These throws are previewed at full force however short the drag is.
    const bool strongest = IsTriggerEffect13 || _isUseNewModle;
    std::vector<engine::Vec3> points = TrailPoints(strongest ? MaxForce() : _curForce);
    // The dotted path shows curved flights, and the line renderer is used for the charged straight
    // throw alone.
    if (!IsTriggerEffect13) {
        if (_lineContrl) {
            _lineContrl->SetPosition(std::move(points));
            _lineContrl->GetGameObject().SetActive(true);
        }
        return;
    }
    if (_pathLineRenderer) {
        _pathLineRenderer->SetPositions(std::move(points));
        _pathLineRenderer->SetEnabled(true);
    }
}

// Hides both displays, since the charge may have changed which one is in use since the last
// drawing.
void PlayerControl::HideTrail() {
    if (_pathLineRenderer) {
        _pathLineRenderer->SetEnabled(false);
    }
    if (_lineContrl) {
        _lineContrl->GetGameObject().SetActive(false);
    }
}

// Called by the throw clip's event at its end. Hold takes the same two steps earlier when a new
// aim begins before the clip is over.
void PlayerControl::CastAnimPlayEnd() {
    if (CasterRole) {
        CasterRole->ShowWeapon();
    }
    if (_anim) {
        _anim->SetInteger("attackend", 1);
    }
}

void PlayerControl::MakeHeadShot() {
    if (!IsRoleAlive()) {
        return;
    }
    // Weapons without a charge skip this block but still get the streak effect and the headshot
    // face. The face lasts until the next throw, when Release puts the normal one back.
    if (bool* charged = ChargedThrow()) {
        *charged = true;
        PlayerFeedback::Current().ShowOrHideWeaponEffect(*this, true);
    }
    ShowStreakEffect();
    if (NeZhaFaceContrl) {
        NeZhaFaceContrl->ChangeHeadshot(true);
    }
}

// Two or three headshots in a row light the small effect, four or more the big one.
void PlayerControl::ShowStreakEffect() {
    const int streak = PlayerFeedback::Current().HeadShotStreak();
    if (streak >= 4) {
        ShowHeadShotEffect(true);
    } else if (streak >= 2) {
        ShowHeadShotEffect(false);
    }
}

// Each effect is created on first use and then kept for reuse. Both names are references to the
// members, so the assignment below stores the new object there. The other size is hidden first,
// which keeps the two from showing together.
void PlayerControl::ShowHeadShotEffect(bool isBig) {
    engine::Ref<engine::GameObject>& shown = isBig ? _headShotEffectObj2 : _headShotEffectObj1;
    engine::Ref<engine::GameObject>& other = isBig ? _headShotEffectObj1 : _headShotEffectObj2;
    if (other) {
        other->SetActive(false);
    }
    if (!shown) {
        shown = PlayerFeedback::Current().CreateHeadShotEffect(GetGameObject(), isBig);
    }
    if (shown) {
        shown->SetActive(true);
    }
}

engine::GameObject* PlayerControl::HeadShotEffect(bool isBig) const {
    return isBig ? _headShotEffectObj2.Get() : _headShotEffectObj1.Get();
}

// Uses up the charge set by MakeHeadShot. The weapon effect is hidden even for a weapon that has
// no charge flag.
void PlayerControl::DoOnceAttack() {
    if (!IsRoleAlive()) {
        return;
    }
    if (bool* charged = ChargedThrow()) {
        *charged = false;
    }
    PlayerFeedback::Current().ShowOrHideWeaponEffect(*this, false);
}

void PlayerControl::HideHeadShotEffect() {
    for (engine::Ref<engine::GameObject>* effect : {&_headShotEffectObj1, &_headShotEffectObj2}) {
        if (*effect) {
            (*effect)->SetActive(false);
        }
    }
}

void PlayerControl::CreateProtectiveCover() {
    if (_protectiveCover) {
        GetGameObject().GetScene().Destroy(&_protectiveCover->GetGameObject());
        // Emptied at once, so that IsHasProtectiveCover is false if the template below turns out
        // to be missing.
        _protectiveCover.Reset();
    }
    ResArchiveManager* resources = ResArchiveManager::Instance();
    engine::GameObject* cover =
        resources != nullptr ? resources->InstantiateTemplate(ProtectiveCover::TemplateName, &GetGameObject())
                             : nullptr;
    if (cover == nullptr) {
        engine::Log::Error("no protective cover: the template {} is missing", ProtectiveCover::TemplateName);
        return;
    }
    cover->GetTransform().SetLocalPosition(ProtectiveCoverPos);
    cover->GetTransform().SetLocalScale({ProtectiveCoverScale, ProtectiveCoverScale, ProtectiveCoverScale});
    _protectiveCover = engine::Ref<ProtectiveCover>(cover->GetComponent<ProtectiveCover>());
}

void PlayerControl::DestroyProtectiveCover() {
    if (IsHasProtectiveCover()) {
        _protectiveCover->DestroyThis(true);
    }
}

// Also false once the cover has destroyed itself, because the reference is then empty.
bool PlayerControl::IsHasProtectiveCover() const {
    return static_cast<bool>(_protectiveCover);
}

void PlayerControl::RoleDeadAction() {
    HideHeadShotEffect();
    RoleControlBase::RoleDeadAction();
}
