#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <sstream>

#include <sys/resource.h>

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Display.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/boot/AutoplayBot.h"
#include "game/boot/ComponentTypes.h"
#include "game/boot/GameBootstrap.h"
#include "game/services/ResArchiveManager.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;
constexpr int BusyLevel = 20;
constexpr double WarmUpLimit = 300;
constexpr int ToughHp = 1000000000;

void KillFirstLiving(EnemyManager& waves) {
    for (const engine::Ref<RoleBase>& role : waves.RoleList()) {
        if (role && !role->IsDead) {
            role->SetStatus(true);
            waves.Dead(role.Get(), true, true);
            return;
        }
    }
}

// The field of the measurement: a number of living enemies that the bot's throws hurt but do not kill (the
// spears stay in them); a dead one is replaced at once by the next of the level's kinds, as the stream
// would. One death every few seconds keeps a number of bodies lying on the field (each lies there for 8 s),
// as in a level where the player needs a throw or two per enemy.
class BusyField {
public:
    BusyField(EnemyManager& waves, int living, int bodies)
        : _waves(waves), _released(waves.TotalEnemy()), _living(living),
          _framesBetweenDeaths(static_cast<int>(EnemyManager::BodyDestroyDelay / FrameTime) / bodies) {}

    void Frame() {
        if (++_frame % _framesBetweenDeaths == 0) {
            KillFirstLiving(_waves);
        }
        while (_waves.LivingCount() < _living) {
            _waves.ReleaseEnemy(_released, EnemyFactory::Instance().GetEnemyCreateType(_released));
            ++_released;
        }
        for (const engine::Ref<RoleBase>& role : _waves.RoleList()) {
            if (role && !role->IsDead && role->MaxHp() != ToughHp) {
                role->SetHp(ToughHp);
            }
        }
    }

    int Bodies() const {
        return static_cast<int>(std::ranges::count_if(
            _waves.RoleDestroyList(), [](const engine::Ref<RoleBase>& body) { return bool(body); }));
    }

private:
    EnemyManager& _waves;
    int _released;
    int _living;
    int _framesBetweenDeaths;
    int _frame = 0;
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The bot playing a battle headless, as --headless --autoplay does, on level 20. The bot takes over once four
// enemies stand alive and a body lies on the field, which then stays as busy as the arguments say
// (BusyField): the first is the number of living enemies, the second about how many bodies lie. Each
// iteration is one second of game time (60 frames of 1/60 s). "x_realtime" is game seconds per wall-clock
// second on one core.
void BM_AutoplayBattle(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::PrefsStore store;
    if (!store.Open(":memory:")) {
        state.SkipWithError("no settings store");
        return;
    }
    engine::Prefs::Install(&store);
    engine::Prefs::SetInt("Level", BusyLevel);
    engine::Prefs::SetInt("GuideAttack", 1);
    ResArchiveManager::UseLoaderFactory([] {
        return std::make_unique<engine::FilePackageLoader>(
            engine::PackageFiles::Directory(), ComponentTypes::Shared(),
            engine::FilePackageLoader::Threading::CallingThread);
    });
    engine::Random::Shared().Seed(7);
    {
        // Opened before the engine and closed after it, as the program does; headless sound makes no samples.
        engine::Display display;
        display.Open(true, engine::Display::DefaultWidth, engine::Display::DefaultHeight, false);
        engine::AudioSystem::Open(true);
        engine::Engine engine;
        display.Attach(engine);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        while (GameControl::Instance() == nullptr && engine.Clock().Time() < WarmUpLimit) {
            engine.Frame(FrameTime);
        }
        GameControl::Instance()->StartGame(true, false);
        // The first enemy falls at once, so that a body lies on the field; the stream then fills it up.
        EnemyManager& waves = EnemyManager::Instance();
        while ((waves.LivingCount() < EnemyManager::MaxAliveCount || waves.RoleDestroyList().empty()) &&
               engine.Clock().Time() < WarmUpLimit) {
            if (waves.RoleDestroyList().empty()) {
                KillFirstLiving(waves);
            }
            engine.Frame(FrameTime);
        }
        std::ostringstream out;
        AutoplayBot::Attach(engine, std::nullopt, out);
        if (waves.LivingCount() < EnemyManager::MaxAliveCount) {
            state.SkipWithError("the field never held four enemies");
        } else {
            BusyField field(waves, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
            double bodySeconds = 0;
            const double gameStart = engine.Clock().Time();
            const auto wallStart = std::chrono::steady_clock::now();
            for (auto _ : state) {
                for (int frame = 0; frame < 60; ++frame) {
                    field.Frame();
                    engine.Frame(FrameTime);
                }
                bodySeconds += field.Bodies();
            }
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            state.counters["x_realtime"] = (engine.Clock().Time() - gameStart) / wall;
            state.counters["alive_at_end"] = waves.LivingCount();
            state.counters["bodies_mean"] = bodySeconds / static_cast<double>(state.iterations());
            state.counters["peak_rss_mb"] = PeakResidentMegabytes();
        }
    }
    engine::AudioSystem::Close();
    ResArchiveManager::UseLoaderFactory({});
    engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_AutoplayBattle)
    ->ArgNames({"living", "bodies"})
    ->Args({EnemyManager::MaxAliveCount, 3})
    ->Args({8, 5})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace
