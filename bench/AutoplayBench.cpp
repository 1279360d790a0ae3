#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include <sys/resource.h>

#include "bench/BusyBattle.h"
#include "engine/platform/Display.h"
#include "game/battle/EnemyManager.h"
#include "game/data/DataManager.h"

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The bot playing a battle headless (BusyBattle), which then stays as busy as living and bodies say: the
// number of living enemies and about how many bodies lie. With a weapon id, the player takes up that weapon
// once the battle is set, so its special effect fires on its share of the throws. Each iteration is one
// second of game time (60 frames of 1/60 s). "x_realtime" is game seconds per wall-clock second on one core.
void RunAutoplayBattle(benchmark::State& state, int living, int bodies, std::optional<int> weaponId) {
    BusyBattle battle(engine::Display::DefaultWidth, engine::Display::DefaultHeight, living, bodies);
    if (battle.Failed()) {
        state.SkipWithError(battle.Failed()->c_str());
        return;
    }
    if (weaponId) {
        DataManager::Instance().ChangeWeapon(*weaponId);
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

void BM_AutoplayBattle(benchmark::State& state) {
    RunAutoplayBattle(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                      std::nullopt);
}
BENCHMARK(BM_AutoplayBattle)
    ->ArgNames({"living", "bodies"})
    ->Args({EnemyManager::MaxAliveCount, 3})
    ->Args({8, 5})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

// The first battle with a weapon whose effect makes more to simulate: the split (7) and the lightning (12).
void BM_AutoplayBattleWithWeapon(benchmark::State& state) {
    RunAutoplayBattle(state, EnemyManager::MaxAliveCount, 3, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_AutoplayBattleWithWeapon)
    ->ArgNames({"weapon"})
    ->Arg(7)
    ->Arg(12)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace
