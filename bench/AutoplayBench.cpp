#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>

#include <sys/resource.h>

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Display.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/app/ComponentTypes.h"
#include "game/app/GameBootstrap.h"
#include "game/app/ResArchiveManager.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/bot/AutoplayBot.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;
constexpr int BusyLevel = 20;
constexpr double WarmUpLimit = 300;

void KillFirstLiving(EnemyManager& waves) {
    for (const engine::Ref<RoleBase>& role : waves.RoleList()) {
        if (role && !role->IsDead) {
            role->SetStatus(true);
            waves.Dead(role.Get(), true, true);
            return;
        }
    }
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The bot playing a battle headless, as --headless --autoplay does, on level 20. The bot takes over once four
// enemies stand alive and a body lies on the field; each iteration is one second of game time (60 frames of
// 1/60 s) from then on. Arg 0 runs the game alone; arg 1 adds the headless display's render
// stage, as the program does. "x_realtime" is game seconds per wall-clock second on one core.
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
        // Opened before the engine and closed after it, as the program does.
        engine::Display display;
        if (state.range(0) == 1) {
            display.Open(true, engine::Display::DefaultWidth, engine::Display::DefaultHeight, false);
        }
        engine::Engine engine;
        if (display.IsOpen()) {
            display.Attach(engine);
        }
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        while (GameControl::Instance == nullptr && engine.Clock().Time() < WarmUpLimit) {
            engine.Frame(FrameTime);
        }
        GameControl::Instance->StartGame(true, false);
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
            const double gameStart = engine.Clock().Time();
            const auto wallStart = std::chrono::steady_clock::now();
            for (auto _ : state) {
                for (int frame = 0; frame < 60; ++frame) {
                    engine.Frame(FrameTime);
                }
            }
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            state.counters["x_realtime"] = (engine.Clock().Time() - gameStart) / wall;
            state.counters["alive_at_end"] = waves.LivingCount();
            state.counters["bodies_at_end"] = static_cast<double>(waves.RoleDestroyList().size());
            state.counters["peak_rss_mb"] = PeakResidentMegabytes();
        }
    }
    ResArchiveManager::UseLoaderFactory({});
    engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_AutoplayBattle)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
