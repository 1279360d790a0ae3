#include "game/roles/RoleBase.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/roles/Projectile.h"
#include "game/roles/RoleControlBase.h"
#include "game/roles/RoleFeedback.h"

namespace {

constexpr std::size_t TrunkIndex = 0;
constexpr std::size_t HeadIndex = 1;
constexpr std::size_t WeaponArmIndex = 3;
constexpr std::size_t FirstHitProofJoint = 1;
constexpr std::size_t LastHitProofJoint = 4;
constexpr int MinLightningBreaks = 3;
constexpr int MaxLightningBreaks = 6;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Damage taken as a fraction of the maximum; a body without hit points has no fraction to give.
float FractionOf(int amount, int maxHp) {
    return maxHp > 0 ? static_cast<float>(amount) / static_cast<float>(maxHp) : 0.0f;
}

engine::Collider2D* ColliderOf(const engine::Component& part) {
    return part.GetGameObject().GetComponent<engine::Collider2D>();
}

// A part or a held weapon handed over to the physics: back in the simulation (hit-proof parts and the held
// weapon sit out while alive) and dynamic.
void FreeToFall(engine::Rigidbody2D& body) {
    body.SetSimulated(true);
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// Unit vector from pos to the part, in the plane, times force; a part standing on pos is not pushed.
void PushAwayFrom(engine::Rigidbody2D& body, engine::Vec3 pos, float force) {
    engine::Vec2 away = (body.GetTransform().Position() - pos).XY().Normalized();
    body.AddForce(away * force);
}

// Every projectile stuck in the character; the weapon in the hand, if it is one, is not.
std::vector<engine::GameObject*> StuckProjectiles(const RoleBase& role) {
    const engine::GameObject* held = role.WeaponTrans.Get();
    std::vector<engine::GameObject*> stuck;
    for (Projectile* projectile : role.GetGameObject().GetComponentsInChildren<Projectile>(true)) {
        engine::GameObject& obj = projectile->GetGameObject();
        if (held == nullptr || (&obj != held && !obj.IsDescendantOf(*held))) {
            stuck.push_back(&obj);
        }
    }
    return stuck;
}

void DestroyStuckProjectiles(const RoleBase& role) {
    for (engine::GameObject* stuck : StuckProjectiles(role)) {
        engine::Destroy(stuck);
    }
}

} // namespace

RoleBase::RoleBase() {
    RegisterAnimationEvent("RestoreFace", [this] { RestoreFaceAfterFlinch(); });
    // Every enemy's hit clip ends with it; the controllers that restart after a hit take it, the others
    // have nothing to do.
    RegisterAnimationEvent("HitAnimEnd", [] {});
}

void RoleBase::RestoreFaceAfterFlinch() {
    if (!IsDead && !IsFlinchDue() && StuckProjectiles(*this).empty()) {
        ChangeFace(FaceEnum::Normal);
    }
}

bool RoleBase::IsFlinchDue() const {
    engine::Animator* anim = Anim();
    return anim != nullptr && anim->GetTrigger("hit");
}

bool RoleBase::IsFaceShown(FaceEnum face) const {
    const auto index = static_cast<std::size_t>(face);
    return index < FaceSrArray.size() && FaceSrArray[index] &&
           FaceSrArray[index]->GetGameObject().ActiveSelf();
}

void RoleBase::SetHp(int hp) {
    _maxHp = hp;
    _hp = hp;
}

bool RoleBase::IsFullHp() const {
    return _hp == _maxHp;
}

bool RoleBase::IsBelowHalfHp() const {
    return _maxHp > 0 && static_cast<float>(_hp) / static_cast<float>(_maxHp) <= 0.5f;
}

engine::Animator* RoleBase::Anim() const {
    return GetGameObject().GetComponent<engine::Animator>();
}

RoleControlBase* RoleBase::Control() const {
    return GetGameObject().GetComponent<RoleControlBase>();
}

engine::Rigidbody2D* RoleBase::Body(std::size_t index) const {
    return index < Rigidbody2DArray.size() ? Rigidbody2DArray[index].Get() : nullptr;
}

void RoleBase::Start() {
    OnStart();
}

void RoleBase::OnStart() {
    // Hit-proof only while alive: one killed before its first frame keeps every part in its ragdoll.
    if (IsDead) {
        return;
    }
    for (std::size_t i = FirstHitProofJoint; i <= LastHitProofJoint && i < HingeJoint2DArray.size(); ++i) {
        engine::HingeJoint2D* joint = HingeJoint2DArray[i].Get();
        if (joint == nullptr) {
            continue;
        }
        for (engine::Collider2D* collider : joint->GetGameObject().GetComponents<engine::Collider2D>()) {
            collider->SetEnabled(false);
        }
        // Nothing to touch and no joint to hold while alive: the part sits out of the physics until the
        // body falls, which saves the solver a body per arm part.
        if (auto* body = joint->GetGameObject().GetComponent<engine::Rigidbody2D>()) {
            body->SetSimulated(false);
        }
    }
}

bool RoleBase::Hit(int damage, HitOptions options) {
    RoleFeedback& feedback = RoleFeedback::Current();
    // Before the damage, so that a killing hit sounds like any other.
    if (!IsDead && options.isPlayHitAction) {
        if (IsPlayer) {
            feedback.PlayAudio(AudioPlayType::PlayerBeHitNoDead);
        } else {
            feedback.PlayAudio(EnemyType == ::EnemyType::Wolfman ? AudioPlayType::WolfmanBeHit
                                                                 : AudioPlayType::EnemyBeHitDead);
        }
    }
    // Only what the body still had counts; a negative amount heals nothing.
    const int taken = std::clamp(damage, 0, std::max(_hp, 0));
    _hp -= taken;
    if (IsBoss) {
        feedback.ChangeBossHp(FractionOf(_hp, _maxHp));
    }
    if (taken >= 1) {
        feedback.GiveGold(*this, FractionOf(taken, _maxHp));
    }
    if (options.IsPlayer) {
        feedback.AddHitEnemyDamage(taken);
    }
    if (options.isPlayHitAction && _hp > 0) {
        HitAction();
    }
    if (IsPlayer && options.isShake) {
        feedback.CameraShake(options.isSmallShake);
    }
    return _hp <= 0;
}

void RoleBase::HitAction() {
    if (IsDead) {
        return;
    }
    if (engine::Animator* anim = Anim()) {
        anim->SetEnabled(true);
        anim->SetTrigger("hit");
    }
    if (RoleControlBase* control = Control()) {
        control->HitAction();
    }
    ChangeFace(FaceEnum::Hit);
}

void RoleBase::ChangeFace(FaceEnum face) {
    if (IsBoss) {
        return;
    }
    for (std::size_t i = 0; i < FaceSrArray.size(); ++i) {
        // A face is shown by its object, so that a template can start with only the normal one showing.
        if (engine::SpriteRenderer* sprite = FaceSrArray[i].Get()) {
            sprite->GetGameObject().SetActive(i == static_cast<std::size_t>(face));
        }
    }
}

void RoleBase::SetHingJoint2DStatus(bool isEnable) {
    for (const auto& joint : HingeJoint2DArray) {
        if (joint) {
            joint->SetEnabled(isEnable);
        }
    }
}

void RoleBase::SetStatus(bool isDead) {
    IsDead = isDead;
    SetHingJoint2DStatus(isDead);
    for (const auto& body : Rigidbody2DArray) {
        if (!body) {
            continue;
        }
        if (isDead) {
            FreeToFall(*body);
        } else {
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        if (engine::Collider2D* collider = ColliderOf(*body)) {
            collider->SetTrigger(false);
            if (isDead) {
                collider->SetEnabled(true);
            }
        }
    }
    if (!isDead) {
        if (WeaponTrans) {
            if (auto* weaponBody = WeaponTrans->GetComponent<engine::Rigidbody2D>()) {
                weaponBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
            }
        }
        return;
    }
    if (WeaponTrans) {
        WeaponTrans->SetActive(true);
        if (engine::Rigidbody2D* arm = Body(WeaponArmIndex)) {
            WeaponTrans->SetParent(&arm->GetGameObject());
        }
        const float delay = engine::Random::Shared().Range(ReleaseWeaponMinDelay, ReleaseWeaponMaxDelay);
        Invoke("ReleaseWeapon", delay, [this] { ReleaseWeapon(); });
    }
    if (AppleObj && AppleObj->ActiveInHierarchy()) {
        AppleObj->SetParent(&GetGameObject());
        if (auto* appleBody = AppleObj->GetComponent<engine::Rigidbody2D>()) {
            appleBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
    }
    if (engine::Animator* anim = Anim()) {
        anim->SetEnabled(false);
    }
    ChangeFace(FaceEnum::Dead);
    Invoke("ShowSoul", ShowSoulDelay, [this] { ShowSoul(); });
    if (RoleControlBase* control = Control()) {
        control->RoleDeadAction();
    }
}

void RoleBase::ReleaseWeapon() {
    DropToPhysics(WeaponTrans);
}

void RoleBase::DropToPhysics(engine::Ref<engine::GameObject>& held) {
    engine::GameObject* weapon = held.Get();
    if (weapon == nullptr) {
        return;
    }
    DropWithArm(*weapon, WeaponArmIndex);
    held.Reset();
}

void RoleBase::DropWithArm(engine::GameObject& weapon, std::size_t armIndex) const {
    engine::Rigidbody2D* arm = Body(armIndex);
    const engine::Vec2 velocity = arm != nullptr ? arm->Velocity() : engine::Vec2{};
    weapon.SetParent(nullptr);
    if (auto* weaponBody = weapon.GetComponent<engine::Rigidbody2D>()) {
        // Out of the simulation while held (it only marks where throws start); dropped, it falls and lands.
        FreeToFall(*weaponBody);
        weaponBody->SetVelocity(velocity);
    }
    if (auto* line = weapon.GetComponent<engine::LineRenderer>()) {
        line->SetEnabled(false);
    }
    if (engine::GameObject* lineChild = weapon.FindChild("Line")) {
        lineChild->SetActive(false);
    }
    engine::Destroy(&weapon, DroppedWeaponLifetime);
}

void RoleBase::SetHingeJoint2DDisable(engine::HingeJoint2D* joint) {
    if (joint == nullptr) {
        return;
    }
    joint->SetEnabled(false);
    if (StartsWith(joint->GetGameObject().Name(), "Head")) {
        if (engine::Rigidbody2D* head = Body(HeadIndex)) {
            RoleFeedback::Current().CreateBloodHeadBroken(head->GetGameObject());
        }
    }
}

void RoleBase::HitByFireBall(engine::Vec3 pos, float force) {
    IsDead = Hit(_maxHp, {.isPlayHitAction = true, .isShake = true});
    SetHingJoint2DStatus(false);
    for (const auto& body : Rigidbody2DArray) {
        if (!body) {
            continue;
        }
        FreeToFall(*body);
        if (engine::Collider2D* collider = ColliderOf(*body)) {
            collider->SetTrigger(false);
        }
        PushAwayFrom(*body, pos, force);
    }
    Invoke("ReleaseWeapon", FireBallReleaseDelay, [this] { ReleaseWeapon(); });
    if (AppleObj && AppleObj->ActiveInHierarchy()) {
        if (auto* appleBody = AppleObj->GetComponent<engine::Rigidbody2D>()) {
            appleBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
    }
    if (engine::Animator* anim = Anim()) {
        anim->SetEnabled(false);
    }
}

void RoleBase::HitByLightningEffect(engine::Vec3 pos, float force) {
    engine::Random& random = engine::Random::Shared();
    const int breakCount = random.Range(MinLightningBreaks, MaxLightningBreaks + 1);
    std::vector<engine::HingeJoint2D*> joints;
    for (const auto& joint : HingeJoint2DArray) {
        if (joint) {
            joints.push_back(joint.Get());
        }
    }
    // Each joint is spared on a coin toss unless every joint left is needed to reach the count, so exactly
    // min(breakCount, joints) break, at random places.
    int broken = 0;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const int jointsLeft = static_cast<int>(joints.size() - i);
        const bool keep =
            broken >= breakCount || (random.Range(0, 100) >= 50 && breakCount - broken < jointsLeft);
        if (!keep) {
            joints[i]->SetEnabled(false);
            ++broken;
        }
    }
    for (const auto& body : Rigidbody2DArray) {
        if (body) {
            PushAwayFrom(*body, pos, force);
        }
    }
}

void RoleBase::RecoverHp(int hp) {
    if (IsDead || hp <= 0) {
        return;
    }
    const int restored = std::min(hp, _maxHp - _hp);
    _hp += restored;
    RoleFeedback& feedback = RoleFeedback::Current();
    if (engine::Rigidbody2D* trunk = Body(TrunkIndex)) {
        feedback.CreateHpChange(trunk->GetTransform().Position(), restored, false, true);
    }
    feedback.PlayAudio(AudioPlayType::SkillHitSuckBlood);
}

void RoleBase::Recover(int hp) {
    if (IsDead) {
        return;
    }
    RoleFeedback& feedback = RoleFeedback::Current();
    const int missing = _maxHp - _hp;
    if (missing > 0) {
        const int heal = hp < 0 ? missing : std::min(hp, missing);
        _hp += heal;
        if (engine::Rigidbody2D* trunk = Body(TrunkIndex)) {
            feedback.CreateHpChange(trunk->GetTransform().Position(), heal, false, true);
        }
    }
    DestroyStuckProjectiles(*this);
    // Healed of its wounds, a fighter whose face they held looks itself again.
    if (IsFaceShown(FaceEnum::Hit) && !IsFlinchDue()) {
        ChangeFace(FaceEnum::Normal);
    }
    if (!HingeJoint2DArray.empty() && HingeJoint2DArray[0]) {
        if (engine::GameObject* blood = HingeJoint2DArray[0]->GetGameObject().FindChild("BloodHead")) {
            engine::Destroy(blood);
        }
    }
    feedback.CreateRecover(GetGameObject());
    feedback.PlayAudio(AudioPlayType::SkillHitSuckBlood);
}

void RoleBase::ShowSoul() {
    if (engine::Rigidbody2D* head = Body(HeadIndex)) {
        RoleFeedback::Current().CreateEnemyDeadSoul(head->GetTransform().Position());
    }
}

float RoleBase::RigAimAngle(float angle) const {
    return GetTransform().LossyScale().x < 0 ? -angle : angle;
}
