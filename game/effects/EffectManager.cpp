/*
 * Spawns battle effects from templates that Init looks up once and the create methods then reach
 * by enum value. Instantiate makes the copy, and CreateAt and CreateOn add the placement and the
 * timed removal. The public methods mostly just choose the template, place and lifetime, a few
 * adding a sound. Init has to run first: until then the template slots are null and nothing is
 * spawned.
 */
#include "game/effects/EffectManager.h"

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/effects/EffectTemplates.h"
#include "game/effects/GoldLevelEffect.h"
#include "game/services/AudioManager.h"

namespace {

void Play(AudioPlayType type) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(type);
    }
}

} // namespace

void EffectManager::Init() {
    // The result is indexed by Effect, so TemplateNames must keep the same order as the enum; a
    // swapped pair would show the wrong effect without an error.
    _templates = FetchEffectTemplates(TemplateNames, "EffectManager");
}

engine::GameObject* EffectManager::Instantiate(Effect effect, engine::GameObject* parent) {
    const engine::Template* source = _templates[effect];
    if (source == nullptr) {
        return nullptr;
    }
    return source->Instantiate(engine::Engine::Get().GetScene(), parent);
}

// The position is set after the copy is made, so it replaces whatever place the template had.
engine::GameObject* EffectManager::CreateAt(Effect effect, engine::Vec3 pos, double lifetime) {
    engine::GameObject* obj = Instantiate(effect, nullptr);
    if (obj != nullptr) {
        obj->GetTransform().SetPosition(pos);
        engine::Destroy(obj, lifetime);
    }
    return obj;
}

engine::GameObject* EffectManager::CreateOn(Effect effect, engine::GameObject& parent,
                                            std::optional<engine::Vec3> local, double lifetime) {
    engine::GameObject* obj = Instantiate(effect, &parent);
    if (obj == nullptr) {
        return nullptr;
    }
    // No value leaves the template's own offset, while a zero vector would move the effect onto
    // the parent's origin.
    if (local) {
        obj->GetTransform().SetLocalPosition(*local);
    }
    if (lifetime > 0) {
        engine::Destroy(obj, lifetime);
    }
    return obj;
}

void EffectManager::CreateRecover(engine::GameObject& trans) {
    CreateOn(Recover, trans, std::nullopt, EffectLifetime);
}

void EffectManager::CreateHitSpark(engine::Vec3 pos) {
    CreateAt(HitSpark, pos, EffectLifetime);
    // Played whether or not the spark could be made, so a missing template does not silence the
    // hit.
    Play(AudioPlayType::WeaponHitWeapon);
}

void EffectManager::CreateFlicker(engine::Vec3 pos) {
    CreateAt(Flicker, pos, EffectLifetime);
}

void EffectManager::CreateFlickerAppear(engine::Vec3 pos) {
    CreateAt(FlickerAppear, pos, EffectLifetime);
}

void EffectManager::CreateHitFloor(engine::Vec3 pos) {
    CreateAt(HitFloor, pos, EffectLifetime);
    Play(AudioPlayType::WeaponHitFloor);
}

void EffectManager::CreateHitApple(engine::Vec3 pos) {
    CreateAt(HitApple, pos, EffectLifetime);
}

void EffectManager::CreateGoldLevelEffect(engine::Vec3 pos, int count) {
    engine::GameObject* obj = Instantiate(GoldLevelEffect, nullptr);
    if (obj == nullptr) {
        return;
    }
    // The leading :: is needed because the enum value GoldLevelEffect hides the class of that name
    // inside this class. No lifetime is given here, as the component's Init schedules the removal
    // itself.
    if (auto* effect = obj->GetComponent<::GoldLevelEffect>()) {
        effect->Init(pos, count);
    } else {
        engine::Log::Error("EffectManager: the template GoldLevelEffect has no GoldLevelEffect");
        // Without the component nothing else would ever remove this copy.
        engine::Destroy(obj);
    }
}

void EffectManager::CreateEnemyDeadSoul(engine::Vec3 pos) {
    CreateAt(EnemyDeadSoul, pos, EffectLifetime);
}

void EffectManager::CreateEnemyStunned(engine::GameObject& parent) {
    CreateOn(EnemyStunned, parent, StunnedPosition, EffectLifetime);
}

// The quick form swaps both the template and the lifetime, 1.8 s instead of 3.5 s. The returned
// object still removes itself then, so a caller that keeps the pointer must not use it past that
// time.
engine::GameObject* EffectManager::CreateFireballAttackEffect(engine::GameObject& parent, bool isQuick) {
    return CreateOn(isQuick ? FireballAttackEffectQuick : FireballAttackEffect, parent,
                    FireballChargePosition, isQuick ? QuickChargeLifetime : ChargeLifetime);
}

engine::GameObject* EffectManager::CreateIceballAttackEffect(engine::GameObject& parent, bool isQuick) {
    return CreateOn(isQuick ? IceballAttackEffectQuick : IceballAttackEffect, parent, IceballChargePosition,
                    isQuick ? QuickChargeLifetime : ChargeLifetime);
}

engine::GameObject* EffectManager::CreateHeadShotEffect(engine::GameObject& parent, bool isBig) {
    // Lifetime 0 means no removal is scheduled.
    return CreateOn(isBig ? HeadShotEffect2 : HeadShotEffect1, parent, std::nullopt, 0);
}

engine::GameObject* EffectManager::CreateEnemyAngryEffect(engine::GameObject& parent) {
    return CreateOn(EnemyAngryEffect, parent, AngryPosition, 0);
}

engine::GameObject* EffectManager::CreateSpeedDownEffect(engine::GameObject& parent) {
    return CreateOn(SpeedDownEffect, parent, std::nullopt, 0);
}
