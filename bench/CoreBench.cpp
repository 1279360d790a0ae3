/*
 * Times the engine loop under two plain loads: many objects with a cheap Update, and many routines
 * that are suspended on a timer. Each benchmark fills its scene and runs one untimed frame, so
 * that first-frame work stays out of the result.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { GetTransform().Rotate(1.0f); }
};

class Sleeper : public engine::Component {
public:
    engine::Routine Wait() {
        // The loop keeps the routine alive however long the benchmark runs; one wait of 1000 s
        // spans about 60,000 frames of 1/60 s, so few timed frames resume any.
        while (true) {
            co_await engine::WaitForSeconds{1000.0};
        }
    }
};

// One frame of the whole loop with 5,000 objects, each with one updating component.
void BM_FrameWith5000UpdatingObjects(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    for (int i = 0; i < 5000; ++i) {
        engine.GetScene().CreateObject("Spinner")->AddComponent<Spinner>();
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWith5000UpdatingObjects)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 live routines waiting on game time.
void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    for (int i = 0; i < 100; ++i) {
        auto* sleeper = engine.GetScene().CreateObject("Sleeper")->AddComponent<Sleeper>();
        // 100 sleepers with 100 routines each make the 10,000.
        for (int r = 0; r < 100; ++r) {
            sleeper->StartRoutine(sleeper->Wait());
        }
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
    }
    // Read after the timed loop, so it shows how many routines were still alive at the end.
    state.counters["routines"] = static_cast<double>(engine.Routines().Count());
}
BENCHMARK(BM_FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
