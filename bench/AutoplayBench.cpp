#include <benchmark/benchmark.h>

#include <chrono>

#include <sys/resource.h>

#include "bench/BusyBattle.h"
#include "engine/platform/Display.h"
#include "game/battle/EnemyManager.h"

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The bot playing a battle headless (BusyBattle), which then stays as busy as the arguments say: the first
// is the number of living enemies, the second about how many bodies lie. Each iteration is one second of game
// time (60 frames of 1/60 s). "x_realtime" is game seconds per wall-clock second on one core.
void BM_AutoplayBattle(benchmark::State& state) {
    BusyBattle battle(engine::Display::DefaultWidth, engine::Display::DefaultHeight,
                      static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (battle.Failed()) {
        state.SkipWithError(battle.Failed()->c_str());
        return;
    }
    engine::Engine& engine = battle.GetEngine();
    double bodySeconds = 0;
    const double gameStart = engine.Clock().Time();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            battle.Frame();
        }
        bodySeconds += battle.Field().Bodies();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["x_realtime"] = (engine.Clock().Time() - gameStart) / wall;
    state.counters["alive_at_end"] = EnemyManager::Instance().LivingCount();
    state.counters["bodies_mean"] = bodySeconds / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_AutoplayBattle)
    ->ArgNames({"living", "bodies"})
    ->Args({EnemyManager::MaxAliveCount, 3})
    ->Args({8, 5})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace
