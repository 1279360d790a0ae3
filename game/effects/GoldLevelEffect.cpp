/*
 * Init copies the template coin count times, sends each copy out and on to the counter, and
 * schedules the removal of the whole effect. Each coin draws its own direction, distance and
 * flying time, so they arrive spread out.
 */
#include "game/effects/GoldLevelEffect.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/effects/GoldCounterLocator.h"
#include "game/services/AudioManager.h"

void GoldLevelEffect::Init(engine::Vec3 pos, int count) {
    if (GoldObj && count > 0) {
        // Asked once, so all coins share one target and do not follow the counter if it moves
        // later. With a count of 0 the locator is not needed at all.
        const engine::Vec3 destination = GoldCounterLocator::Current().GoldTransPosition();
        for (int i = 0; i < count; ++i) {
            Launch(*CloneCoin(), pos, destination);
        }
    }
    if (GoldObj) {
        // The template coin is only a pattern and must not show beside its copies.
        GoldObj->SetActive(false);
    }
    // The slowest coin needs 0.3 s to scatter and up to 0.8 s to fly, 1.1 s in all, so it lands
    // just before the removal at 1.2 s. Raising either time means raising Lifetime as well.
    engine::Destroy(&GetGameObject(), Lifetime);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(AudioPlayType::SkillHitGold);
    }
}

// A sibling of the template coin with its look and size.
engine::GameObject* GoldLevelEffect::CloneCoin() {
    engine::GameObject* coin = GetGameObject().GetScene().CreateObject("GoldObj", GoldObj->Parent());
    coin->GetTransform().SetLocalScale(GoldObj->GetTransform().LocalScale());
    // Only these sprite properties and the scale are carried over; any other component on the
    // template coin is not copied.
    if (const auto* look = GoldObj->GetComponent<engine::SpriteRenderer>()) {
        auto* copy = coin->AddComponent<engine::SpriteRenderer>();
        copy->SetSprite(look->Sprite());
        copy->SetColor(look->GetColor());
        copy->SetSortingLayer(look->SortingLayer());
        copy->SetOrderInLayer(look->OrderInLayer());
    }
    return coin;
}

void GoldLevelEffect::Launch(engine::GameObject& coin, engine::Vec3 pos, engine::Vec3 destination) {
    engine::Random& random = engine::Random::Shared();
    const float angle = random.Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    const auto distance = static_cast<float>(random.Range(MinScatter, MaxScatterExclusive));
    const double flyTime = random.Range(MinFlyTime, MaxFlyTime);
    // Polar to flat coordinates: from (50, 20), angle 0 and distance 100 give (150, 20). Depth is
    // set to 0 whatever pos holds.
    const engine::Vec3 scatter{pos.x + std::cos(angle) * distance, pos.y + std::sin(angle) * distance, 0};
    coin.GetTransform().SetPosition({pos.x, pos.y, 0});
    engine::Tweens::DoMove(&coin, scatter, ScatterTime)
        .OnComplete([flying = engine::Ref<engine::GameObject>(&coin), destination, flyTime] {
            engine::Tweens::DoMove(flying.Get(), destination, flyTime).SetEase(engine::Ease::OutSine);
        });
}
