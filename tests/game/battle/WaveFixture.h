#pragma once

#include <string>
#include <vector>

#include "engine/assets/TextResources.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/WaveFeedback.h"
#include "game/boot/GameBootstrap.h"
#include "game/boot/GameEnemyAimContext.h"
#include "game/data/CatalogueFixture.h"
#include "game/data/DataManager.h"
#include "game/roles/EnemyAimContext.h"
#include "game/roles/RoleBase.h"

// Watches what the waves report to the parts of the game not built yet.
// The waves' tests watch the stream, not return fire: with no one to aim at, no enemy shoots.
class HoldFireContext : public EnemyAimContext {
public:
    engine::GameObject* Target() override { return nullptr; }
    float EnemyAngleInFront(engine::Vec3 /*localPosition*/) override { return EnemyManager::NoEnemyInFront; }
    bool IsShowGuideAttack() override { return false; }
};

class RecordingWaveFeedback : public WaveFeedback {
public:
    bool PlayerFullHp = true;
    std::vector<std::string> BossBanners;
    int PlayerKills = 0;
    int OtherKills = 0;
    int SuperBossEntries = 0;

    bool IsPlayerFullHp() override { return PlayerFullHp; }
    void ShowBossBanner(const std::string& name) override { BossBanners.push_back(name); }
    void HideBossHp() override {}
    void HideAdBanner() override {}
    void EndSkinTrial() override {}
    void CountKill(bool isPlayer) override { ++(isPlayer ? PlayerKills : OtherKills); }
    void InitSuperBoss(engine::GameObject* /*parent*/) override {}
    void EnterSuperBoss() override { ++SuperBossEntries; }
    void ClearSuperBoss() override {}
};

// The real game on the shipped packages and tables, with the enemy tables optionally replaced so that a
// test knows which kinds come, and the wave feedback recorded.
class WaveFixture : public CatalogueFixture {
protected:
    // Every theme: enemies up to index 4 are archers, from index 5 on axemen (groups of four).
    static constexpr const char* ArchersThenAxemenLimits = "4,1\n";
    static constexpr const char* ArchersThenAxemenWeights = "1,1\n1000000,22\n";

    void SetUp() override {
        CatalogueFixture::SetUp();
        engine::Random::Shared().Seed(11);
    }
    void TearDown() override {
        StopEngine();
        CatalogueFixture::TearDown();
    }

    // The shipped text resources, with every theme's two enemy tables replaced by these.
    void UseEnemyTables(const std::string& limits, const std::string& weights) {
        UseOwnTables();
        for (int theme = 1; theme <= 3; ++theme) {
            std::string folder = "Config/Enemy/" + std::to_string(theme);
            WriteTable(folder + "/enemymaxrate", limits);
            WriteTable(folder + "/enemygenerate", weights);
        }
    }
    void UseArchersOnly() { UseEnemyTables("0,1\n", "1,1\n"); }

    // Started up at this level with the attack tutorial done, no level running yet.
    GameControl& Launch(int level) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("GuideAttack", 1);
        engine::Engine& engine = StartEngine();
        // Before the scene is built, so the game's own feedback does not take its place.
        WaveFeedback::Install(_feedback);
        HoldFire();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        return *GameControl::Instance();
    }
    // The same with the game's own wave feedback, so that the waves reach the screens.
    GameControl& StartLevelWithGameFeedback(int level) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("GuideAttack", 1);
        engine::Engine& engine = StartEngine();
        HoldFire();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        GameControl::Instance()->StartGame(true, false);
        return *GameControl::Instance();
    }
    GameControl& StartLevel(int level) {
        GameControl& control = Launch(level);
        control.StartGame(true, false);
        return control;
    }

    static EnemyManager& Waves() { return EnemyManager::Instance(); }
    static int Living() { return Waves().LivingCount(); }
    static std::vector<RoleBase*> LivingRoles() {
        std::vector<RoleBase*> roles;
        for (const engine::Ref<RoleBase>& role : Waves().RoleList()) {
            if (role) {
                roles.push_back(role.Get());
            }
        }
        return roles;
    }
    // As the player's spear does it: the body becomes a ragdoll, then the waves hear of the death.
    static void Kill(RoleBase* role, bool isPlayer = true) {
        role->SetStatus(true);
        Waves().Dead(role, isPlayer, true);
    }
    static void KillAll() {
        for (RoleBase* role : LivingRoles()) {
            Kill(role);
        }
    }
    static RoleBase* Boss() {
        for (RoleBase* role : LivingRoles()) {
            if (role->IsBoss) {
                return role;
            }
        }
        return nullptr;
    }

    // Runs frames until the number of living enemies differs from now, at most maxSeconds of game time;
    // returns the game time that passed.
    double RunUntilLivingChanges(double maxSeconds) {
        int before = Living();
        double start = _engine->Clock().Time();
        while (Living() == before && _engine->Clock().Time() - start < maxSeconds) {
            RunFrames(1);
        }
        return _engine->Clock().Time() - start;
    }
    // Kills every enemy as soon as it stands on the field until the stream has released them all.
    void KillUntilStreamEnds(double maxSeconds) {
        double start = _engine->Clock().Time();
        while (!Waves().IsCreateEnd() && _engine->Clock().Time() - start < maxSeconds) {
            KillAll();
            RunFrames(1);
        }
    }

    void HoldFire() { EnemyAimContext::Install(_holdFire); }
    // The game's own context in its place: the enemies attack the player.
    void FightBack() { EnemyAimContext::Install(_fightBack); }

    RecordingWaveFeedback _feedback;
    HoldFireContext _holdFire;
    GameEnemyAimContext _fightBack;
};
