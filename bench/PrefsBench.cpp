#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// A fresh folder under the system temp folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "spearfight-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

double Percentile(const std::vector<double>& sorted, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// The committed sets of a frame come before the rest of the frame (drawing, waiting for the display), during
// which the store's background thread copies the log into the file; a frame of the game lasts 1/60 s.
constexpr auto FrameTime = std::chrono::microseconds(16'667);

// At least the drawing's share of the frame passes; the rest only while the background still works.
constexpr auto DrawingTime = std::chrono::milliseconds(2);

void RestOfTheFrame(const engine::PrefsStore& store) {
    const auto end = std::chrono::steady_clock::now() + FrameTime;
    std::this_thread::sleep_for(DrawingTime);
    while (!store.CheckpointIdle() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// One committed set on a real file: each iteration is one SetInt/SetFloat/SetString over a rotating set of
// keys, timed on its own so the tail (checkpoints included) shows in p99 and max. writesPerFrame sets go
// into each frame; 0 writes without a pause, faster than the background can copy the log.
void CommittedSets(benchmark::State& state, int writesPerFrame) {
    BenchFolder folder;
    engine::PrefsStore store;
    if (folder.Path().empty() || !store.Open(folder.Path() / "prefs.db")) {
        state.SkipWithError("cannot open a store in a temp folder");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        keys.push_back("BenchKey" + std::to_string(i));
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int step = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(step) % keys.size()];
        const auto start = std::chrono::steady_clock::now();
        bool saved = false;
        switch (step % 3) {
        case 0:
            saved = store.SetInt(key, step);
            break;
        case 1:
            saved = store.SetFloat(key, static_cast<float>(step) * 0.5f);
            break;
        default:
            saved = store.SetString(key, "Player" + std::to_string(step));
            break;
        }
        const auto stop = std::chrono::steady_clock::now();
        if (!saved) {
            state.SkipWithError("a set was not committed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        ++step;
        if (writesPerFrame > 0 && step % writesPerFrame == 0) {
            state.PauseTiming();
            RestOfTheFrame(store);
            state.ResumeTiming();
        }
    }
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = micros.back();
}

// As play writes: a level's end saves about a dozen settings in one frame, other frames fewer.
void BM_PrefsCommittedSet(benchmark::State& state) {
    CommittedSets(state, 12);
}

void BM_PrefsCommittedSetBackToBack(benchmark::State& state) {
    CommittedSets(state, 0);
}

} // namespace

BENCHMARK(BM_PrefsCommittedSet)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsCommittedSetBackToBack)->Iterations(20000)->Unit(benchmark::kMicrosecond);
