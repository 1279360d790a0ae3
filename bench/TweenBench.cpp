#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// One frame with many endless move tweens running (a busy interface screen has tens).
static void BM_TweenTickMoves(benchmark::State& state) {
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine.GetScene().CreateObject("Mover");
        engine::Tweens::DoMove(object, {100, 50, 0}, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenTickMoves)->Arg(100)->Arg(1000);

// Starting a tween and killing it again by its target, as a camera shake does on every hit.
static void BM_TweenStartAndKill(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* camera = engine.GetScene().CreateObject("Camera");
    for (auto _ : state) {
        engine::Tweens::Kill(camera);
        engine::Tweens::DoShakePosition(camera, 0.8, 10, 10, 25, true);
        engine::TweenManager::Of(engine).Tick();
    }
}
BENCHMARK(BM_TweenStartAndKill);
