#pragma once

#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "engine/physics/Ballistics.h"
#include "game/data/EquipmentConfigData.h"
#include "game/data/HelmetWearer.h"
#include "game/roles/RoleControlBase.h"
#include "game/roles/Tags.h"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
} // namespace engine

class CasterRole;
class LineControl;
class NeZhaFaceControl;
class ProtectiveCover;
class RoleBase;

// The player's aim and throw. A press anywhere off the interface starts an aim; dragging turns the upper
// body (a drag to the lower left aims as one to the upper right), sets the force from the drag length and
// draws the predicted path; the release plays the throw, and the weapon leaves the hand at the animation's
// release frame with the aim of the moment of release. Crossing the press point sideways freezes the aim
// until the finger comes back; a tap on a "PlayerClickAttack" area throws low with the weakest force.
// Headshots light the streak effect and charge the next throw of a weapon the aiming table gives a charge.
class PlayerControl : public engine::SceneInstance<PlayerControl>,
                      public RoleControlBase,
                      public engine::AnimationEventReceiver,
                      public HelmetWearer {
public:
    static constexpr int PlayerHp = 300;
    // The other model's thrown weapon falls this much faster than a spear.
    static constexpr float OtherModelGravityScale = 20;
    static constexpr float TapRadius = 25;
    static constexpr const char* TapAreaTag = Tags::PlayerClickAttack;
    // Lower than any arm's limit, so a tap throw goes out at the lowest angle.
    static constexpr float LowestAngle = -360;
    static constexpr double ThrowCooldown = 0.4;
    // Slowed: the throw goes out with this share of the force and the next one waits twice as long.
    static constexpr float SlowedForceFactor = 0.5f;
    // The path preview: semi-implicit Euler steps of half a physics step, every other point kept.
    static constexpr float TrailStepSeconds = engine::Ballistics::StepSeconds / 2;
    static constexpr int TrailMinSteps = 8;
    static constexpr int TrailMaxSteps = 22;
    static constexpr int TrailStraightSteps = 120;

    // Set on the template: the character's body.
    engine::Ref<::CasterRole> CasterRole;
    // Optional.
    engine::Ref<NeZhaFaceControl> NeZhaFaceContrl;

    // Headshots charged the special throw of weapon 13 (a straight, strongest throw) or of weapon 14.
    bool IsTriggerEffect13 = false;
    bool IsTriggerSpecialEffect = false;

    void SetEquipment(int weaponId, int helmetId, int shieldId);
    void SetWeapon(int weaponId);
    void SetHelmet(int helmetId);
    void SetShield(int shieldId);
    // The gold helmet doubles the gold paid for kills.
    bool IsGoldHelmet() const override { return _helmetId == GoldHelmetId; }
    bool IsHasShield();
    void HitShield();
    bool IsFullHp() const;
    bool IsDead() const;

    void MakeHeadShot();
    // The charged throw of weapon 13 or 14 was used.
    void DoOnceAttack();
    void HideHeadShotEffect();
    // The throw animation ended.
    void CastAnimPlayEnd();

    // The cover of a revive: a new one replaces the one there is; breaking it is the cover's own.
    static constexpr engine::Vec3 ProtectiveCoverPos{-5, 118, 0};
    static constexpr float ProtectiveCoverScale = 1.3f;
    void CreateProtectiveCover();
    void DestroyProtectiveCover();
    bool IsHasProtectiveCover() const;

    void HitAction() override {}
    void RoleDeadAction() override;

    // The aim, for the path preview's users (and tests).
    int WeaponId() const { return _weaponId; }
    int HelmetId() const { return _helmetId; }
    float MinForce() const { return static_cast<float>(_minForce); }
    float MaxForce() const { return static_cast<float>(_maxForce); }
    void SetMaxForce(int force) { _maxForce = force; }
    float ForceMinPixel() const { return _forceMinPixel; }
    float ForceMaxPixel() const { return _forceMaxPixel; }
    float ForcePerPixel() const { return _forcePerPixel; }
    // The held weapon's angle above the aiming pivot's x axis in the rig's rest pose: the drag's angle less
    // this turns the upper body so that the weapon points along the drag.
    float ZeroAngleOffset() const { return _zeroAngleOffset; }
    // The force of the current aim; -1 when there is none.
    float CurForce() const { return _curForce; }
    bool IsStartShoot() const { return _isStartShoot; }
    bool IsPlayCastAnim() const { return _isPlayCastAnim; }
    // The gravity scale the path preview assumes for the equipped weapon.
    float TrailGravityScale() const;
    // Where the press began, in the local space of the character's parent.
    engine::Vec2 PressPosition() const { return _lastPos; }
    engine::GameObject* HeadShotEffect(bool isBig) const;

    // The path preview of a throw with force from the held weapon's pose: the kept points, in the world.
    std::vector<engine::Vec3> TrailPoints(float force) const;
    // The force a drag of distance units (in the character's parent's space) gives with the equipped weapon.
    float ForceForDrag(float distance) const;

    PlayerControl();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The character's place as the scene's player (not a display-only copy's) and its equipment changes.
    void TakePlayersPlace();
    void LeavePlayersPlace();

    engine::Subscription _helmetChanged;
    engine::Subscription _shieldChanged;
    static constexpr int GoldHelmetId = 4;

    void ConfirmForceData();
    float RestArmOffset() const;
    // The flag a headshot charges for the equipped weapon, or null.
    bool* ChargedThrow();
    void Press();
    void Hold();
    void Release();
    bool JudgeTapThrow();
    // Whether p lies on the other side of the press point than the one this aim was first taken on; records
    // the side the first time.
    bool IsOnOtherSide(engine::Vec2 p);
    void TurnUpperBody(engine::Vec2 p);
    void DrawTrailLine();
    void HideTrail();
    void ShowStreakEffect();
    void ShowHeadShotEffect(bool isBig);
    engine::Vec2 PointerLocalPosition() const;
    engine::GameObject* HeldWeapon() const;
    // The held weapon's turn on the forearm.
    float HeldWeaponTurn() const;
    bool IsRoleAlive() const;
    bool IsSlowed() const { return _isSpeedDown; }

    int _minForce = 40000;
    int _maxForce = 100000;
    float _forceMaxPixel = 300;
    float _forceMinPixel = 50;
    engine::Ref<RoleBase> _role;
    engine::Ref<engine::LineRenderer> _pathLineRenderer;
    engine::Ref<LineControl> _lineContrl;
    engine::Vec2 _lastPos;
    float _curForce = -1;
    float _forcePerPixel = 200;
    float _zeroAngleOffset = 0;
    bool _isStartShoot = false;
    bool _isPlayCastAnim = false;
    engine::Ref<engine::Animator> _anim;
    bool _isOnceAttackHasJudgeOperate = false;
    bool _isOnceAttackForwordOperate = false;
    int _weaponId = 1;
    WeaponAimConfigData _aim;
    int _helmetId = 0;
    bool _isUseNewModle = false;
    engine::Ref<engine::GameObject> _headShotEffectObj1;
    engine::Ref<engine::GameObject> _headShotEffectObj2;
    engine::Ref<ProtectiveCover> _protectiveCover;
};
