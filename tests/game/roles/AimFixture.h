#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/boot/GameBootstrap.h"
#include "game/roles/EnemyAimContext.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/ResArchiveManager.h"
#include "game/support/GameFixture.h"
#include "game/weapons/WeaponManager.h"

namespace aimtest {

using engine::Vec2;
using engine::Vec3;

// Shots at a marker in the open air, so that nothing stops a spear before it passes the point it was
// solved for.
class MarkerContext : public EnemyAimContext {
public:
    engine::GameObject* Target() override { return target.Get(); }
    float EnemyAngleInFront(Vec3 /*localPosition*/) override { return angleInFront; }
    bool IsShowGuideAttack() override { return isShowGuideAttack; }

    engine::Ref<engine::GameObject> target;
    float angleInFront = EnemyManager::NoEnemyInFront;
    bool isShowGuideAttack = false;
};

struct Geometry {
    Vec3 enemy;
    Vec3 target;
};

class AimFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Engine& engine = StartEngine();
        EnemyAimContext::Install(context);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        context.target = engine.GetScene().CreateObject("Marker");
    }

    // An enemy of that kind at pos, made and scaled as the waves make it, after its first frame.
    engine::GameObject& Enemy(EnemyType type, Vec3 pos) {
        engine::GameObject* enemy = EnemyFactory::Instance().CreateEnemy(0, type);
        enemy->GetTransform().SetLocalPosition(pos);
        enemy->GetTransform().SetLocalScale({-EnemyManager::EnemyScale, EnemyManager::EnemyScale, 1});
        RunFrames(1);
        return *enemy;
    }

    static std::size_t ThrownSoFar() { return WeaponManager::Instance().WeaponList().size(); }

    // Flies the next projectile until it passes over the marker (or stops, or 3 s pass): how far above the
    // marker it passes (below: negative); not a number when it never gets there.
    double HeightOverTarget() {
        const std::size_t before = ThrownSoFar();
        for (int frames = 0; ThrownSoFar() == before && frames < 60; ++frames) {
            RunFrames(1);
        }
        EXPECT_GT(ThrownSoFar(), before) << "a projectile left the hand";
        engine::Ref<engine::GameObject> thrown = ThrownSoFar() > before
                                                     ? WeaponManager::Instance().WeaponList()[before]
                                                     : engine::Ref<engine::GameObject>{};
        const Vec2 target = context.target->GetTransform().Position().XY();
        Vec2 last = thrown ? thrown->GetTransform().Position().XY() : Vec2{};
        for (int frames = 0; thrown && frames < 180; ++frames) {
            RunFrames(1);
            if (!thrown) {
                break;
            }
            const Vec2 now = thrown->GetTransform().Position().XY();
            if (now.x <= target.x) {
                const float t = (last.x - target.x) / (last.x - now.x);
                return last.y + (now.y - last.y) * t - target.y;
            }
            last = now;
        }
        return std::numeric_limits<double>::quiet_NaN();
    }

    MarkerContext context;
};

} // namespace aimtest
