#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/data/EnemyType.h"
#include "game/roles/FaceEnum.h"

namespace engine {
class Animator;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

class RoleControlBase;

// The body of a fighter: a ragdoll of physics parts held by hinge joints, animated while alive and left to
// physics once dead. It owns the hit points, the reaction to a hit, the death into a ragdoll, the weapon in
// the hand, the face sprites and the apple on the head. Whether a hit that empties the hit points is a death
// is the caller's decision: Hit only reports it, and the caller then calls SetStatus(true).
class RoleBase : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr int DefaultHp = 100;
    // Delays of the death sequence, in seconds of game time.
    static constexpr float ReleaseWeaponMinDelay = 0.1f;
    static constexpr float ReleaseWeaponMaxDelay = 0.3f;
    static constexpr float ShowSoulDelay = 0.8f;
    static constexpr float DroppedWeaponLifetime = 6.0f;
    static constexpr float FireBallReleaseDelay = 0.1f;

    // What a hit does besides taking hit points; everything is off unless asked for.
    struct HitOptions {
        // The damage is the player's and is counted in the statistics.
        bool IsPlayer = false;
        // The hurt sound and the hit reaction.
        bool isPlayHitAction = false;
        // With isShake: the small camera shake instead of the large one.
        bool isSmallShake = false;
        // A camera shake when the player's body is hit.
        bool isShake = false;
    };

    // Damage multipliers by hit zone, applied by the attackers: x for "Head…", y for "Body…", z otherwise.
    engine::Vec3 HurtRatio{4, 2, 1};
    // The weapon held in the hand (with its own kinematic body); null once dropped.
    engine::Ref<engine::GameObject> WeaponTrans;
    engine::Ref<engine::GameObject> FloorObj;
    engine::Ref<engine::GameObject> AppleObj;
    engine::Ref<engine::GameObject> ApplePosTrans1;
    engine::Ref<engine::GameObject> ApplePosTrans2;
    // Joint 0 holds the head; joints 1 to 4 are on the parts that cannot be hit while alive.
    std::vector<engine::Ref<engine::HingeJoint2D>> HingeJoint2DArray;
    // Body 0 is the trunk, body 1 the head, body 3 the part holding the weapon; each has one collider.
    std::vector<engine::Ref<engine::Rigidbody2D>> Rigidbody2DArray;
    // Indexed by FaceEnum; a face shows while its object is active. May be empty.
    std::vector<engine::Ref<engine::SpriteRenderer>> FaceSrArray;
    ::EnemyType EnemyType = ::EnemyType::Caster;
    // The projectile its attacks launch, a definition of the projectile table; an enemy gets its kind's.
    std::string Projectile = "SpearEnemy";
    bool IsBoss = false;
    bool IsDead = false;
    bool IsPlayer = false;
    float MinEulerAngle = 0;
    float MaxEulerAngle = 0;

    int Hp() const { return _hp; }
    int MaxHp() const { return _maxHp; }
    void SetHp(int hp);
    virtual bool IsFullHp() const;
    // At most half, so exactly half counts.
    virtual bool IsBelowHalfHp() const;

    // Heals hp (capped at the maximum) with a prompt of the amount restored; nothing for hp <= 0.
    virtual void RecoverHp(int hp);
    // Heals hp, or fully for a negative hp, and cleans the body: stuck projectiles and head blood go.
    virtual void Recover(int hp);
    // Switches between the animated live body (joints off, kinematic parts) and the ragdoll.
    virtual void SetStatus(bool isDead);
    // Breaks one joint of a dead body; a severed head gets its blood.
    virtual void SetHingeJoint2DDisable(engine::HingeJoint2D* joint);
    // An explosion at pos: all hit points go, every joint comes loose and every part is pushed away.
    virtual void HitByFireBall(engine::Vec3 pos, float force);
    // Breaks 3 to 6 random joints and pushes every part away from pos.
    virtual void HitByLightningEffect(engine::Vec3 pos, float force);
    // Turns the aiming part to angle degrees, within [MinEulerAngle, MaxEulerAngle].
    virtual void SetUpperBodyAngle(float angle) = 0;
    // Throws, shoots or starts a cast with the given force.
    virtual void Attack(bool isPlayer, float force) = 0;
    // Returns whether the hit points are 0 or less afterwards; IsDead is left alone.
    virtual bool Hit(int damage, HitOptions options);
    // The hit reaction: animation trigger "hit", the controller's reaction, the hit face.
    virtual void HitAction();
    virtual void ChangeFace(FaceEnum face);

    void SetHingJoint2DStatus(bool isEnable);

    engine::Animator* Anim() const;
    RoleControlBase* Control() const;
    engine::Rigidbody2D* Body(std::size_t index) const;

    void Start() override;

protected:
    // Answers the hit animation's "RestoreFace" (see RestoreFaceAfterFlinch).
    RoleBase();

    // First frame: the parts of joints 1 to 4 cannot be hit while alive.
    virtual void OnStart();
    // The local angle of the aiming part for an aim angle. An enemy's angles are those of a left-facing
    // body, on which a larger angle turns the weapon's nose down; the enemies are the right-facing rig
    // mirrored, on which a larger local angle turns it up.
    float RigAimAngle(float angle) const;
    // Drops the held weapon with the motion of the arm that held it.
    virtual void ReleaseWeapon();
    // Lets a held thing fall with the motion of body armIndex, and go after DroppedWeaponLifetime.
    void DropWithArm(engine::GameObject& weapon, std::size_t armIndex) const;
    // Hands a held object (a weapon, a gun) to the physics with the motion of the arm that held it, and
    // removes it after DroppedWeaponLifetime; held reads null afterwards.
    void DropToPhysics(engine::Ref<engine::GameObject>& held);
    void ShowSoul();

private:
    // The end of a flinch brings the normal face back, unless another flinch is already due or a weapon is
    // still stuck in the body: a wounded fighter does not smile on.
    void RestoreFaceAfterFlinch();
    bool IsFlinchDue() const;
    bool IsFaceShown(FaceEnum face) const;

    int _maxHp = DefaultHp;
    int _hp = DefaultHp;
};
