/*
 * Holds the archer's upper body, bow and arrow, and lets the controls turn the body and launch the
 * arrow. At death SetStatus ties bow and arrow to the bodies of the two arms, and ReleaseWeapon
 * later drops them from there.
 */
#include "game/roles/ArcherRole.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/roles/ProjectileLauncher.h"

void ArcherRole::Awake() {
    SetHp(DefaultHp);
    MinEulerAngle = MinAngle;
    MaxEulerAngle = MaxAngle;
    // The waves give it its kind's projectile; on its own it looses arrows.
    Projectile = "Arrow";
    SetStatus(false);
}

void ArcherRole::SetUpperBodyAngle(float angle) {
    // A NaN would pass through the clamp below, so it is turned away here. With the limits from
    // Awake, 60 becomes 45 and -50 becomes -45.
    if (IsDead || !UpperTrans || !std::isfinite(angle)) {
        return;
    }
    UpperTrans->GetTransform().SetLocalEulerZ(RigAimAngle(std::clamp(angle, MinEulerAngle, MaxEulerAngle)));
}

void ArcherRole::Attack(bool isPlayer, float force) {
    if (IsDead || !WeaponTrans) {
        return;
    }
    ProjectileLauncher::Current().CreateProjectile(Projectile, *WeaponTrans, force, isPlayer, this);
}

void ArcherRole::SetStatus(bool isDead) {
    if (!isDead) {
        RoleBase::SetStatus(false);
        return;
    }
    // Only the line is switched off; the bow object itself is kept in _bow for ReleaseWeapon. If
    // the arm has no body, the bow stays under its old parent.
    if (BowLine) {
        _bow = &BowLine->GetGameObject();
        BowLine->SetEnabled(false);
        if (engine::Rigidbody2D* hand = Body(BowArmIndex)) {
            _bow->SetParent(&hand->GetGameObject());
        }
    }
    RoleBase::SetStatus(true);
    if (engine::Rigidbody2D* hand = Body(ArrowArmIndex); hand != nullptr && WeaponTrans) {
        WeaponTrans->SetParent(&hand->GetGameObject());
    }
}

// Each reference is cleared after its drop, so a second call finds nothing to do. The bow is known
// only after SetStatus(true).
void ArcherRole::ReleaseWeapon() {
    if (WeaponTrans) {
        DropWithArm(*WeaponTrans, ArrowArmIndex);
        WeaponTrans.Reset();
    }
    if (_bow) {
        DropWithArm(*_bow, BowArmIndex);
        _bow.Reset();
    }
}
