#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include <sys/resource.h>

#include "bench/AttackTally.h"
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

// Each iteration is one second of game time (60 frames of 1/60 s). "x_realtime" is game seconds per
// wall-clock second on one core. With a weapon id, the player takes up that weapon once the battle is set, so
// its special effect fires on its share of the throws.
void RunBattle(benchmark::State& state, BusyBattle& battle, std::optional<int> weaponId = std::nullopt) {
    if (battle.Failed()) {
        state.SkipWithError(battle.Failed()->c_str());
        return;
    }
    if (weaponId) {
        DataManager::Instance().ChangeWeapon(*weaponId);
    }
    engine::Engine& engine = battle.GetEngine();
    double bodySeconds = 0;
    battle.Tally().Restart();
    const double gameStart = engine.Clock().Time();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            battle.Frame();
        }
        bodySeconds += battle.Field().Bodies();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double gameSeconds = engine.Clock().Time() - gameStart;
    state.counters["x_realtime"] = gameSeconds / wall;
    state.counters["alive_at_end"] = EnemyManager::Instance().LivingCount();
    state.counters["bodies_mean"] = bodySeconds / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    state.counters["player_hp_lost_per_s"] = static_cast<double>(battle.Tally().PlayerHpLost()) / gameSeconds;
}

// The bot playing a battle headless (BusyBattle) on the level's own kinds, which then stays as busy as the
// arguments say: the first is the number of living enemies, the second about how many bodies lie.
void BM_AutoplayBattle(benchmark::State& state) {
    BusyBattle battle(engine::Display::DefaultWidth, engine::Display::DefaultHeight,
                      static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RunBattle(state, battle);
}

BENCHMARK(BM_AutoplayBattle)
    ->ArgNames({"living", "bodies"})
    ->Args({EnemyManager::MaxAliveCount, 3})
    ->Args({8, 5})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

// The same under fire: the field holds archers, gunners and swordsmen as the arguments say (then about
// how many bodies lie), all shooting or striking at the player, who takes every hit and stands. The
// counters show that they do: each kind's mean number alive, its shots or swings per game second, the
// gunners sweeping their laser, and how often each kind is hit (a hit stops an archer's or a gunner's
// shot; the bot's throws keep the gunner, the nearest to it as often as not, from finishing many).
void BM_AutoplayBattleUnderFire(benchmark::State& state) {
    const int archers = static_cast<int>(state.range(0));
    const int gunners = static_cast<int>(state.range(1));
    const int swordsmen = static_cast<int>(state.range(2));
    BusyBattle battle(
        engine::Display::DefaultWidth, engine::Display::DefaultHeight,
        {{EnemyType::Archer, archers}, {EnemyType::Gunner, gunners}, {EnemyType::Swordman, swordsmen}},
        static_cast<int>(state.range(3)));
    RunBattle(state, battle);
    if (battle.Failed()) {
        return;
    }
    const AttackTally& tally = battle.Tally();
    const double gameSeconds = static_cast<double>(state.iterations());
    state.counters["archers_alive"] = tally.MeanAlive(EnemyType::Archer);
    state.counters["gunners_alive"] = tally.MeanAlive(EnemyType::Gunner);
    state.counters["swordsmen_alive"] = tally.MeanAlive(EnemyType::Swordman);
    state.counters["gunners_aiming"] = tally.MeanGunnersAiming();
    state.counters["arrows_per_s"] = tally.Shots(EnemyType::Archer) / gameSeconds;
    state.counters["bullets_per_s"] = tally.Shots(EnemyType::Gunner) / gameSeconds;
    state.counters["swings_per_s"] = tally.Swings() / gameSeconds;
    state.counters["archers_hit_per_s"] = tally.HitsTaken(EnemyType::Archer) / gameSeconds;
    state.counters["gunners_hit_per_s"] = tally.HitsTaken(EnemyType::Gunner) / gameSeconds;
    state.counters["swordsmen_hit_per_s"] = tally.HitsTaken(EnemyType::Swordman) / gameSeconds;
}
BENCHMARK(BM_AutoplayBattleUnderFire)
    ->ArgNames({"archers", "gunners", "swordsmen", "bodies"})
    ->Args({2, 1, 2, 3})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

// The first battle with a weapon whose effect makes more to simulate: the split (7) and the lightning (12).
void BM_AutoplayBattleWithWeapon(benchmark::State& state) {
    BusyBattle battle(engine::Display::DefaultWidth, engine::Display::DefaultHeight,
                      EnemyManager::MaxAliveCount, 3);
    RunBattle(state, battle, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_AutoplayBattleWithWeapon)
    ->ArgNames({"weapon"})
    ->Arg(7)
    ->Arg(12)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace
