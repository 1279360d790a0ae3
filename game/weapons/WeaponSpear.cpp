/*
 * Takes a thrown spear from its launch to the end of its flight. Contact sorts what the spear
 * touches into bosses, bare ground and characters, and the handlers stick it, drop it away or let
 * it pass on. They share _isAttack, which is true once the flight is over; a piercing spear
 * (_isThrough) leaves it false and relies on the two struck lists to hurt a target once. Awake has
 * to run before Init, which launches with the gravity scale Awake read and replaces the damage
 * Awake set. Sever can reopen a flight that Stick has just ended.
 */
#include "game/weapons/WeaponSpear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DailyTaskManager.h"
#include "game/data/DataManager.h"
#include "game/roles/HitFlash.h"
#include "game/roles/RoleBase.h"
#include "game/roles/SuperBossBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/EquipmentBase.h"
#include "game/weapons/WeaponEffectBase.h"
#include "game/weapons/WeaponFeedback.h"
#include "game/weapons/WeaponManager.h"

using engine::Collider2D;
using engine::GameObject;
using engine::HapticStrength;
using engine::Vec2;
using engine::Vec3;

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    // The compared range is cut to the text's length, so a tag shorter than the prefix, such as
    // "Super" against "SuperBoss", simply compares unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void WeaponSpear::Awake() {
    WeaponBase::Awake();
    SetDamage(WeaponManager::EnemySpearDamage);
    // Read from the body before any launch, so this is the template's own scale.
    if (_body) {
        _defaultGravityScale = _body->GravityScale();
    }
    ShowTrail(false);
}

void WeaponSpear::Init(float force, bool isPlayer, RoleBase* role, int damage) {
    _isPlayer = isPlayer;
    SetRole(role);
    SetDamage(damage);
    // The facing in degrees becomes a unit direction: 0 gives (1, 0) and 90 gives (0, 1), so force
    // alone sets the strength of the launch.
    float angle = GetTransform().LocalEulerZ() * engine::Mathf::Deg2Rad;
    if (_body) {
        _launch.Launch(*_body, {std::cos(angle), std::sin(angle)}, force, _defaultGravityScale);
    }
    // An enemy's spear stops here: it keeps the template's BloodPosTrans and has no effect, so it
    // never becomes piercing in this method.
    if (!_isPlayer) {
        return;
    }
    BloodPosTrans = &GetGameObject();
    _effect = GetGameObject().GetComponent<WeaponEffectBase>();
    if (_effect) {
        _effect->JudgeEffect();
        _isThrough = _effect->IsThrough();
    }
}

// Adds to the lists already here and replaces nothing. alsoStruck may be null when there is no
// character in the middle of being hit.
void WeaponSpear::InheritStruck(const WeaponSpear& source, RoleBase* alsoStruck) {
    _struckRoles.insert(_struckRoles.end(), source._struckRoles.begin(), source._struckRoles.end());
    _struckSuperBosses.insert(_struckSuperBosses.end(), source._struckSuperBosses.begin(),
                              source._struckSuperBosses.end());
    if (alsoStruck != nullptr) {
        _struckRoles.emplace_back(alsoStruck);
    }
}

void WeaponSpear::SetDefaultGS(float gravityScale) {
    _defaultGravityScale = gravityScale;
    // While the launch step is still pending the body has to be changed through the launch as
    // well; at other times only the stored scale changes, and Init reads that one when it
    // launches.
    if (_body && _launch.IsLaunchStepPending()) {
        _launch.ChangeGravityScale(*_body, gravityScale);
    }
}

void WeaponSpear::Update() {
    // Only a spear in flight can fall out of the field; one that stuck moves with what it is in.
    if (!_body || (_body->Simulated() && DestroyIfFallenOutOfField())) {
        return;
    }
    // A negative _launchTime means the spear has not been seen moving yet. Setting it here makes
    // this branch run once, so the trail is scheduled a single time.
    if (_launchTime < 0 && _launch.HasLaunched() && _body->Velocity().x != 0) {
        _launchTime = engine::Clock().Time();
        Invoke("ShowTrail", TrailDelay, [this] { ShowTrail(true); });
    }
    if (!_isAttack) {
        Orient();
    }
}

// Turns the spear to its velocity, for example (100, -100) to -45 degrees. At zero velocity the
// last facing stays, because atan2(0, 0) would snap the spear to 0 degrees.
void WeaponSpear::Orient() {
    Vec2 v = _body->Velocity();
    if (v.SqrLength() > 0) {
        GetTransform().SetEulerZ(std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg);
    }
}

// ---- contacts ----

bool WeaponSpear::Contact(const ContactsAlongPath::Contact& contact) {
    // The order of the checks matters: bosses, apples, clashes and fireballs are settled by tag
    // before any owner is looked up. The result is true while the spear flies on, and false once
    // its flight is over or it has clashed.
    Collider2D& other = contact.collider;
    const Vec2 v = contact.velocity;
    if (StartsWith(other.Tag(), "SuperBoss")) {
        HitSuperBossZone(other, v);
        return !_isAttack;
    }
    if (other.CompareTag(Tags::Apple)) {
        HitApple(other, GetTransform().Position());
        return true;
    }
    if (TryClash(other, v, GetTransform().Position(), _isPlayer)) {
        return false;
    }
    if (other.CompareTag(Tags::Fireball) || other.CompareTag(Tags::WeaponHeadMage)) {
        HitOther(other, nullptr);
        return true;
    }
    if (other.CompareTag(Tags::FlickerArea)) {
        return true;
    }
    RoleBase* owner = other.GetGameObject().GetComponentInParent<RoleBase>();
    // Has to come before IsIgnoredOwner, which would drop the bare ground because it has no owner.
    // A floor that belongs to a character goes on to HitOwnedCollider instead.
    if (owner == nullptr && other.CompareTag(Tags::Floor)) {
        HitGround(other, v);
        return !_isAttack;
    }
    if (IsIgnoredOwner(owner)) {
        return true;
    }
    if (other.CompareTag(Tags::ProtectiveCover)) {
        HitOther(other, nullptr);
        Feedback().Vibrate(HapticStrength::Medium);
        return true;
    }
    // The owner can be dereferenced from here on, since IsIgnoredOwner has already turned away a
    // null one.
    if (IsSpared(*owner)) {
        return true;
    }
    // Marked before anything else happens, so a second part touched in the same step finds the flight over.
    _isAttack = !_isThrough;
    HitOwnedCollider(other, *owner, v);
    // Read again after the hit, because Sever may have set _isAttack back to false, and then the
    // spear flies on to further contacts.
    return !_isAttack;
}

void WeaponSpear::OnTriggerExit(Collider2D& /*other*/) {
    if (!_isAttack) {
        PassThrough();
    }
}

void WeaponSpear::HitSuperBossZone(Collider2D& other, Vec2 v) {
    _isAttack = !_isThrough;
    if (!Feedback().IsLevelRunning()) {
        return;
    }
    SuperBossBase* boss = other.GetGameObject().GetComponentInParent<SuperBossBase>();
    if (boss == nullptr) {
        return;
    }
    Vec3 position = GetTransform().Position();
    // The protected zone takes no damage and does not enter the boss in the struck list, so a
    // piercing spear can still hurt the same boss through another zone.
    if (other.CompareTag(Tags::SuperBossProtect)) {
        if (_isAttack) {
            DropAway(v);
        }
        HitOther(other, nullptr);
        if (_effect) {
            _effect->HitSuperBossProtect(other, *boss);
        }
        Feedback().CreateHitSpark(position);
        return;
    }
    // A boss has several zones; without this check a piercing spear would deal its damage again
    // for each one it crosses.
    if (Contains(_struckSuperBosses, boss)) {
        return;
    }
    bool isHead = other.CompareTag(Tags::SuperBossWeakness);
    int taken = boss->Hit(EffectDamage(), isHead, false);
    _struckSuperBosses.emplace_back(boss);
    HitFlash::Flash(other.GetGameObject());
    WeaponManager::Instance().CreateBlood(BloodPosition(), -v);
    Feedback().CreateHpChange(position, taken, isHead, false);
    if (_effect) {
        _effect->HitSuperBoss(other, *boss, taken);
    }
    if (isHead) {
        Feedback().MakeHeadShot();
    } else {
        Feedback().PlayAudio(AudioPlayType::WeaponHitBody);
    }
    // Only a spear that does not pierce stays in the boss, and it is removed after
    // SuperBossStuckLifetime, 2 seconds.
    if (_isAttack) {
        Stick(&other.GetGameObject(), v);
        engine::Destroy(&GetGameObject(), SuperBossStuckLifetime);
    }
}

bool WeaponSpear::IsIgnoredOwner(const RoleBase* owner) const {
    // The null test comes first so that owner->IsPlayer is read only from a real owner. Besides
    // its thrower, the player's spear also ignores any other character marked as the player.
    return owner == nullptr || owner == Role() || (_isPlayer && owner->IsPlayer);
}

bool WeaponSpear::IsSpared(RoleBase& owner) const {
    // Three cases spare a character: it was struck before, the spear is the player's and the level
    // is not running, or it is the player and the level is won.
    return Contains(_struckRoles, &owner) || (_isPlayer && !Feedback().IsLevelRunning()) ||
           (Feedback().IsLevelWon() && owner.IsPlayer);
}

void WeaponSpear::HitOwnedCollider(Collider2D& other, RoleBase& owner, Vec2 v) {
    if (other.CompareTag(Tags::Person)) {
        Zone zone = HitZone::Of(other.GetGameObject().Name(), owner.HurtRatio);
        // The spear becomes a child of the hit part already here, which is why Stick gets nullptr
        // below. Sever relies on this too and detaches the spear first.
        if (!_isThrough) {
            GetGameObject().SetParent(&other.GetGameObject());
        }
        bool killed = HitBodyPart(other, owner, v, zone);
        Feedback().Vibrate(HapticStrength::Medium);
        if (!_isThrough) {
            Stick(nullptr, v);
        }
        // Kill comes after Stick because Sever has to undo what Stick did: it turns the collider
        // and the simulation back on. In the other order the severed part would hang on a frozen
        // spear.
        if (killed) {
            Kill(other, owner, v, zone);
        }
        return;
    }
    if (other.CompareTag(Tags::Helmet)) {
        HitHelmet(other, owner, v);
        return;
    }
    // Stays null for a tag not listed below; the spear then stops where it is without a new
    // parent, or flies on without a pause if it pierces.
    GameObject* stickInto = nullptr;
    if (other.CompareTag(Tags::Shield)) {
        HitShield(other, owner, v);
        stickInto = &other.GetGameObject();
    } else if (other.CompareTag(Tags::Floor)) {
        HitOther(other, &owner);
        ShowFloorHit();
        stickInto = &other.GetGameObject();
    } else if (other.CompareTag(Tags::BowRiderHorse)) {
        HitOther(other, &owner);
        Feedback().Vibrate(HapticStrength::Light);
        stickInto = &other.GetGameObject();
    }
    if (_isThrough) {
        if (stickInto != nullptr) {
            PassThrough();
        }
        return;
    }
    Stick(stickInto, v);
}

// The battlefield's own ground belongs to no character, so no character's rules apply; a spear that lands
// there stays in it instead of sinking through the earth on screen.
void WeaponSpear::HitGround(Collider2D& ground, Vec2 v) {
    _isAttack = !_isThrough;
    ShowFloorHit();
    if (_isThrough) {
        PassThrough();
        return;
    }
    Stick(&ground.GetGameObject(), v);
}

void WeaponSpear::ShowFloorHit() {
    Feedback().CreateHitFloor(GetTransform().Position());
    Feedback().Vibrate(HapticStrength::Light);
}

bool WeaponSpear::HitBodyPart(Collider2D& other, RoleBase& owner, Vec2 v, const Zone& zone) {
    int damage = HitZone::ScaledDamage(EffectDamage(), zone.ratio);
    // Hit reports the kill, but the dead state is set later, in Kill. IsDead read below therefore
    // still tells whether the character was dead before this blow.
    bool killed = owner.Hit(damage, {.isPlayHitAction = true, .isShake = true});
    HitFlash::Flash(other.GetGameObject());
    WeaponManager& weapons = WeaponManager::Instance();
    if (zone.kind == HitKind::Head) {
        weapons.CreateBloodHead(other.GetGameObject(), BloodPosition(), GetTransform().EulerZ());
    }
    weapons.CreateBlood(BloodPosition(), -v);
    bool wasDead = owner.IsDead;
    // A hit on the head of a character already dead still shows head blood, but it counts as
    // AlreadyDead and earns no headshot.
    HitKind kind = wasDead ? HitKind::AlreadyDead : zone.kind;
    bool headshot = kind == HitKind::Head;
    // The number appears at the character's body 0 and not at the point of the hit; without that
    // body none is shown.
    if (engine::Rigidbody2D* trunk = owner.Body(0)) {
        Feedback().CreateHpChange(trunk->GetTransform().Position(), damage, headshot, false);
    }
    if (_isPlayer) {
        RewardPlayerHit(other, owner, killed, headshot, kind, wasDead);
        return killed;
    }
    Feedback().PlayAudio(headshot ? AudioPlayType::WeaponHitHead : AudioPlayType::WeaponHitBody);
    if (owner.IsPlayer) {
        if (!killed) {
            Feedback().PlayAudio(AudioPlayType::PlayerBeHitNoDead);
        }
        Feedback().AddStat(WeaponFeedback::Stat::PlayerBeHitCount);
    }
    return killed;
}

void WeaponSpear::RewardPlayerHit(Collider2D& other, RoleBase& owner, bool killed, bool headshot,
                                  HitKind kind, bool wasDead) {
    if (headshot) {
        Feedback().ShowHeadShot();
        Feedback().AddStat(WeaponFeedback::Stat::HeadShotCount);
        Feedback().MakeHeadShot();
    } else {
        Feedback().PlayAudio(AudioPlayType::WeaponHitBody);
    }
    // A blow to a character already dead is passed on as no kill, so one character is not rewarded
    // twice. The streak is read after MakeHeadShot above.
    RewardPlayerStrike(owner, killed && !wasDead, headshot, static_cast<int>(kind),
                       Feedback().HeadShotStreak());
    if (_effect) {
        _effect->HitEnemy(other, &owner);
    }
    Feedback().AddStat(WeaponFeedback::Stat::ThrowWeaponHitCount);
    // Only a piercing spear needs the entry, since for the others _isAttack has already ended the
    // flight.
    if (_isThrough) {
        _struckRoles.emplace_back(&owner);
    }
}

void WeaponSpear::HitHelmet(Collider2D& other, RoleBase& owner, Vec2 v) {
    if (!_isThrough) {
        // A spear set to fly straight, with scale 0, is raised to 100 so that it falls after the
        // bounce; one at 50 or more keeps its own scale.
        if (_body->GravityScale() < HelmetDropGravityBelow) {
            _body->SetGravityScale(HelmetDropGravity);
        }
        DropAway(v);
    }
    if (EquipmentBase* helmet = other.GetGameObject().GetComponentInParent<EquipmentBase>()) {
        helmet->HitFly(v);
    }
    HitOther(other, &owner);
    Feedback().CreateHitSpark(GetTransform().Position());
    DailyTaskManager::Instance().ChangeTaskStats(DailyTaskTypeEnum::HitHelmet, -1);
    Feedback().Vibrate(HapticStrength::Heavy);
}

void WeaponSpear::HitShield(Collider2D& other, RoleBase& owner, Vec2 v) {
    if (EquipmentBase* shield = other.GetGameObject().GetComponentInParent<EquipmentBase>()) {
        shield->HitFly(v);
    }
    HitOther(other, &owner);
    Feedback().CreateHitSpark(GetTransform().Position());
    owner.HitAction();
    Feedback().Vibrate(HapticStrength::Heavy);
}

void WeaponSpear::Kill(Collider2D& other, RoleBase& owner, Vec2 v, const Zone& zone) {
    // Looked up before Sever, which puts the part under the spear, where a search through the
    // parents could reach the spear's own body.
    engine::Rigidbody2D* part = other.GetGameObject().GetComponentInParent<engine::Rigidbody2D>();
    if (!owner.IsDead) {
        owner.SetStatus(true);
        // An enemy's death is reported whoever threw the spear. The player's spear can then sever,
        // while an enemy's spear leaves a puzzle; the player killed by an enemy's spear fails the
        // level instead.
        if (_isPlayer || !owner.IsPlayer) {
            Feedback().EnemyDead(owner, true);
            if (_isPlayer) {
                if (_effect) {
                    _effect->HitEnemyDead(other, &owner);
                }
                // The speed is the one at contact, not the body's present one, and the limit is
                // included: (1200, 500) has length 1300 and severs.
                if (v.Length() >= SeverSpeed) {
                    Sever(other, owner);
                }
            } else {
                Feedback().CreatePuzzle(owner.GetGameObject());
            }
        }
        if (!_isPlayer && owner.IsPlayer) {
            Feedback().FailLevel(Role(), GetGameObject().Name());
        }
    }
    // A severed part rides on the spear and takes no push.
    if (part != nullptr && part->Simulated()) {
        part->AddForce(_body->Velocity() * (KnockForceFactor * zone.knockFactor));
    }
}

void WeaponSpear::Sever(Collider2D& other, RoleBase& owner) {
    GameObject& part = other.GetGameObject();
    engine::HingeJoint2D* joint = part.GetComponent<engine::HingeJoint2D>();
    owner.SetHingeJoint2DDisable(joint);
    // A part without a hinge cannot come off, so the spear stays as Stick left it.
    if (joint == nullptr) {
        return;
    }
    // The spear flies on carrying the part, and does not hit this character again.
    _isAttack = false;
    _struckRoles.emplace_back(&owner);
    SetColliderEnabled(true);
    _body->SetSimulated(true);
    other.SetEnabled(false);
    // The spear may be a child of this part, so it is detached before the part becomes its child;
    // otherwise each would be the other's parent.
    GetGameObject().SetParent(nullptr);
    part.SetParent(&GetGameObject());
    // The part's own physics is turned off so that it follows the spear as a child and is not
    // moved by its own body.
    if (auto* partBody = part.GetComponent<engine::Rigidbody2D>()) {
        partBody->SetSimulated(false);
    }
    _body->SetVelocity(_body->Velocity() * SeveredSpeedFactor);
}

// ---- sticking, bouncing, passing through ----

void WeaponSpear::Stick(GameObject* into, Vec2 v) {
    if (into != nullptr) {
        GetGameObject().SetParent(into);
    }
    // The parent is set before this step, so from here on the spear moves along with what it hit.
    GetTransform().Translate(Vec3(v * StickStepSeconds));
    ShowTrail(false);
    SetColliderEnabled(false);
    _body->SetSimulated(false);
}

void WeaponSpear::DropAway(Vec2 v) {
    ShowTrail(false);
    SetColliderEnabled(false);
    _body->SetVelocity({});
    // The old velocity is cleared first, so the push alone sets the way back: v of (400, -100)
    // gives a force of (-2000, 500). The body stays simulated and falls, with its collider off so
    // that it hits nothing more.
    _body->AddForce(-v * BounceForceFactor);
}

// Takes the body out of the simulation until the next frame. The flight must still be open then,
// or ResumeNextFrame leaves the body off.
void WeaponSpear::PassThrough() {
    _body->SetSimulated(false);
    StartRoutine(ResumeNextFrame());
}

engine::Routine WeaponSpear::ResumeNextFrame() {
    co_await engine::NextFrame{};
    // A spear that has stuck meanwhile stays stuck.
    if (!_isAttack && _body) {
        _body->SetSimulated(true);
    }
}

// ---- helpers ----

void WeaponSpear::HitOther(Collider2D& other, RoleBase* roleBase) {
    if (_effect) {
        _effect->HitOther(other, roleBase);
    }
}

int WeaponSpear::EffectDamage() const {
    // Without an effect, as on an enemy's spear, the damage given to Init is used unchanged.
    return _effect ? _effect->DamageChange(Damage()) : Damage();
}

void WeaponSpear::ShowTrail(bool visible) {
    if (TrailObj) {
        TrailObj->SetActive(visible);
    }
}

void WeaponSpear::SetColliderEnabled(bool enabled) {
    if (_collider) {
        _collider->SetEnabled(enabled);
    }
}

Vec3 WeaponSpear::BloodPosition() const {
    return BloodPosTrans ? BloodPosTrans->GetTransform().Position() : GetTransform().Position();
}
