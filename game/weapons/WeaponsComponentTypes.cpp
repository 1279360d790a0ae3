/*
 * Tells the component registry which weapon types templates can name and which of their members a
 * template can fill in. Two helpers add the fields that spears and effects have in common and hand
 * the builder back, so a type can chain its own fields after them. Types registered without a
 * helper get just the fields written beside them. Two physics layers are defined along the way.
 */
#include "game/weapons/WeaponsComponentTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/NeZhaFaceControl.h"
#include "game/weapons/Helmet.h"
#include "game/weapons/HoopRingAnimator.h"
#include "game/weapons/PlayerEquipmentControl.h"
#include "game/weapons/QianKunHoop.h"
#include "game/weapons/QianKunHoopBig.h"
#include "game/weapons/Shield.h"
#include "game/weapons/WeaponArrow.h"
#include "game/weapons/WeaponEffect10.h"
#include "game/weapons/WeaponEffect11.h"
#include "game/weapons/WeaponEffect12.h"
#include "game/weapons/WeaponEffect13.h"
#include "game/weapons/WeaponEffect13Special.h"
#include "game/weapons/WeaponEffect14.h"
#include "game/weapons/WeaponEffect14Special.h"
#include "game/weapons/WeaponEffect2.h"
#include "game/weapons/WeaponEffect2KeepRotate.h"
#include "game/weapons/WeaponEffect2Poison.h"
#include "game/weapons/WeaponEffect3.h"
#include "game/weapons/WeaponEffect4.h"
#include "game/weapons/WeaponEffect5.h"
#include "game/weapons/WeaponEffect6.h"
#include "game/weapons/WeaponEffect7.h"
#include "game/weapons/WeaponEffect8.h"
#include "game/weapons/WeaponEffect8ProtectiveCover.h"
#include "game/weapons/WeaponEffect9.h"
#include "game/weapons/WeaponEffectBase.h"
#include "game/weapons/WeaponGrenade.h"
#include "game/weapons/WeaponGunBullet.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpear.h"
#include "game/weapons/WeaponSpearRotate.h"

namespace {

// Returns an empty text for a value that is accepted and the message for one that is not: 2
// passes, while 0, a negative number and NaN all fail the comparison. WeaponSpearRotate divides
// 360 by this value and would not turn at all with 0.
std::string CheckPositiveSeconds(float seconds) {
    return seconds > 0 ? "" : "expected seconds per turn, above 0";
}

// T is WeaponSpear or a class derived from it, since the member pointers below belong to
// WeaponSpear and its base WeaponBase.
template <typename T>
engine::ComponentTypeBuilder<T> AddSpearFields(engine::ComponentTypeBuilder<T> builder) {
    // The word template is needed because the builder's type depends on T; without it the < after
    // Base would be read as a comparison.
    builder.template Base<WeaponSpear>()
        .Field("IsFixed", &WeaponBase::IsFixed)
        .Field("TrailObj", &WeaponSpear::TrailObj)
        .Field("BloodPosTrans", &WeaponSpear::BloodPosTrans);
    // Returned so that the caller can go on adding fields that only its own type has.
    return builder;
}

// Every weapon effect reads the weapon id and its marker from the template.
template <typename T>
engine::ComponentTypeBuilder<T> AddEffectFields(engine::ComponentTypeBuilder<T> builder) {
    builder.template Base<WeaponEffectBase>()
        .Field("Id", &WeaponEffectBase::Id)
        .Field("EffectHasObj", &WeaponEffectBase::EffectHasObj);
    return builder;
}

} // namespace

void RegisterWeaponsComponentTypes(engine::ComponentRegistry& registry) {
    engine::Layers::Define(WeaponManager::ClickAreaLayer);

    // The strings are the names templates use, so renaming a C++ class or member must leave them
    // as they are, or templates that use the old name no longer match.
    AddSpearFields(registry.Add<WeaponSpear>("WeaponSpear"));
    // Has five fields in all: the three shared by spears and these two. Only TimeCircle carries a
    // check on its value.
    AddSpearFields(registry.Add<WeaponSpearRotate>("WeaponSpearRotate"))
        .Field("IsClockwise", &WeaponSpearRotate::IsClockwise)
        .Field("TimeCircle", &WeaponSpearRotate::TimeCircle, CheckPositiveSeconds);
    // The base class is registered as a type of its own as well, with the same two shared fields.
    AddEffectFields(registry.Add<WeaponEffectBase>("WeaponEffectBase"));
    AddEffectFields(registry.Add<WeaponEffect2>("WeaponEffect2"))
        .Field("HitEffectTemplateObj", &WeaponEffect2::HitEffectTemplateObj);
    // Does not go through AddEffectFields, so a template can give it neither Id nor EffectHasObj;
    // the same holds for the other helper types of the effects below.
    registry.Add<WeaponEffect2Poison>("WeaponEffect2Poison");
    registry.Add<WeaponEffect2KeepRotate>("WeaponEffect2KeepRotate")
        .Field("Euler", &WeaponEffect2KeepRotate::Euler);
    AddEffectFields(registry.Add<WeaponEffect3>("WeaponEffect3"));
    AddEffectFields(registry.Add<WeaponEffect4>("WeaponEffect4"));
    AddEffectFields(registry.Add<WeaponEffect5>("WeaponEffect5"));
    AddEffectFields(registry.Add<WeaponEffect6>("WeaponEffect6"));
    AddEffectFields(registry.Add<WeaponEffect7>("WeaponEffect7"))
        .Field("EffectTemplate", &WeaponEffect7::EffectTemplate);
    AddEffectFields(registry.Add<WeaponEffect8>("WeaponEffect8"));
    registry.Add<WeaponEffect8ProtectiveCover>("WeaponEffect8ProtectiveCover");
    registry.Add<Helmet>("Helmet").Base<EquipmentBase>();
    registry.Add<Shield>("Shield").Base<EquipmentBase>();
    registry.Add<QianKunHoop>("QianKunHoop")
        .Base<EquipmentBase>()
        .Field("TemplateBigHoop", &QianKunHoop::TemplateBigHoop);
    // The three fields carry the names of the members they fill, including Collider2D, which here
    // is a member and not the engine's class.
    registry.Add<QianKunHoopBig>("QianKunHoopBig")
        .Base<EquipmentBase>()
        .Field("Collider2D", &QianKunHoopBig::Collider2D)
        .Field("Anim", &QianKunHoopBig::Anim)
        .Field("Rig", &QianKunHoopBig::Rig);
    registry.Add<HoopRingAnimator>("HoopRingAnimator").Base<engine::Animator>();
    // NeZhaFaceContrl is spelled the same in the string and in the member; correcting one of them
    // alone would either break the build or change the name templates must use.
    registry.Add<PlayerEquipmentControl>("PlayerEquipmentControl")
        .Field("WeaponTrans", &PlayerEquipmentControl::WeaponTrans)
        .Field("HelmetTrans", &PlayerEquipmentControl::HelmetTrans)
        .Field("ShieldTrans", &PlayerEquipmentControl::ShieldTrans)
        .Field("NeZhaFaceContrl", &PlayerEquipmentControl::NeZhaFaceContrl);
    // TrailObj is declared in WeaponShot, so the arrow and the grenade both point to the base's
    // member. Unlike the spears they offer no IsFixed field.
    registry.Add<WeaponArrow>("WeaponArrow").Base<WeaponShot>().Field("TrailObj", &WeaponShot::TrailObj);
    registry.Add<WeaponGrenade>("WeaponGrenade").Base<WeaponShot>().Field("TrailObj", &WeaponShot::TrailObj);
    // The bullet names no base here and has a TrailObj of its own, so it shares only IsFixed with
    // the spears.
    registry.Add<WeaponGunBullet>("WeaponGunBullet")
        .Field("IsFixed", &WeaponBase::IsFixed)
        .Field("TrailObj", &WeaponGunBullet::TrailObj);

    // The layer's name comes from WeaponEffect13 itself, so the definition here and the code that
    // uses the constant cannot drift apart.
    engine::Layers::Define(WeaponEffect13::Layer);
    AddEffectFields(registry.Add<WeaponEffect9>("WeaponEffect9"));
    AddEffectFields(registry.Add<WeaponEffect10>("WeaponEffect10"))
        .Field("HitEffectTemplate", &WeaponEffect10::HitEffectTemplate);
    AddEffectFields(registry.Add<WeaponEffect11>("WeaponEffect11"));
    AddEffectFields(registry.Add<WeaponEffect12>("WeaponEffect12"))
        .Field("EffectTemplate", &WeaponEffect12::EffectTemplate);
    AddEffectFields(registry.Add<WeaponEffect13>("WeaponEffect13"));
    registry.Add<WeaponEffect13Special>("WeaponEffect13Special").Field("Sr", &WeaponEffect13Special::Sr);
    AddEffectFields(registry.Add<WeaponEffect14>("WeaponEffect14"))
        .Field("EffectTemplate", &WeaponEffect14::EffectTemplate);
    // Takes its own HitEffectTemplateObj, separate from the field of the same name on
    // WeaponEffect2, because fields belong to the type they are added to.
    registry.Add<WeaponEffect14Special>("WeaponEffect14Special")
        .Field("HitEffectTemplateObj", &WeaponEffect14Special::HitEffectTemplateObj);
}
