#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class Template;
} // namespace engine

// The battle's short-lived effects, each made from its template: sparks, puffs and bursts at world
// positions, marks and glows on characters. An effect with a lifetime removes itself; the marks returned
// without one belong to their caller.
class EffectManager : public engine::SceneService<EffectManager> {
public:
    static constexpr double EffectLifetime = 2;
    static constexpr double ChargeLifetime = 3.5;
    static constexpr double QuickChargeLifetime = 1.8;
    static constexpr engine::Vec3 StunnedPosition{0, 130, 0};
    static constexpr engine::Vec3 FireballChargePosition{-148, 260, 0};
    static constexpr engine::Vec3 IceballChargePosition{-148, 285, 0};
    static constexpr engine::Vec3 AngryPosition{-50, 97, 0};

    // The templates, by their names.
    enum Effect : std::size_t {
        Recover,
        HitSpark,
        Flicker,
        FlickerAppear,
        HitFloor,
        HitApple,
        GoldLevelEffect,
        EnemyDeadSoul,
        EnemyStunned,
        FireballAttackEffect,
        FireballAttackEffectQuick,
        HeadShotEffect1,
        HeadShotEffect2,
        EnemyAngryEffect,
        IceballAttackEffect,
        IceballAttackEffectQuick,
        SpeedDownEffect,
        EffectCount
    };
    static constexpr std::array<const char*, EffectCount> TemplateNames = {"Recover",
                                                                           "HitSpark",
                                                                           "Flicker",
                                                                           "FlickerAppear",
                                                                           "HitFloor",
                                                                           "HitApple",
                                                                           "GoldLevelEffect",
                                                                           "EnemyDeadSoul",
                                                                           "EnemyStunned",
                                                                           "FireballAttackEffect",
                                                                           "FireballAttackEffectQuick",
                                                                           "HeadShotEffect1",
                                                                           "HeadShotEffect2",
                                                                           "EnemyAngryEffect",
                                                                           "IceballAttackEffect",
                                                                           "IceballAttackEffectQuick",
                                                                           "SpeedDownEffect"};

    // Fetches every template once; a missing one is logged and its effect shows nothing.
    void Init();

    void CreateRecover(engine::GameObject& trans);
    void CreateHitSpark(engine::Vec3 pos);
    void CreateFlicker(engine::Vec3 pos);
    void CreateFlickerAppear(engine::Vec3 pos);
    void CreateHitFloor(engine::Vec3 pos);
    void CreateHitApple(engine::Vec3 pos);
    // Coins scatter from pos and fly to the gold counter.
    void CreateGoldLevelEffect(engine::Vec3 pos, int count);
    void CreateEnemyDeadSoul(engine::Vec3 pos);
    void CreateEnemyStunned(engine::GameObject& parent);
    engine::GameObject* CreateFireballAttackEffect(engine::GameObject& parent, bool isQuick);
    engine::GameObject* CreateIceballAttackEffect(engine::GameObject& parent, bool isQuick);
    // Kept until the caller removes them.
    engine::GameObject* CreateHeadShotEffect(engine::GameObject& parent, bool isBig);
    engine::GameObject* CreateEnemyAngryEffect(engine::GameObject& parent);
    engine::GameObject* CreateSpeedDownEffect(engine::GameObject& parent);

private:
    // At the scene's root at pos, gone after lifetime.
    engine::GameObject* CreateAt(Effect effect, engine::Vec3 pos, double lifetime);
    // A child of parent, at local or where its template puts it, gone after lifetime (kept when lifetime
    // is 0).
    engine::GameObject* CreateOn(Effect effect, engine::GameObject& parent, std::optional<engine::Vec3> local,
                                 double lifetime);
    engine::GameObject* Instantiate(Effect effect, engine::GameObject* parent);

    std::array<const engine::Template*, EffectCount> _templates{};
};
