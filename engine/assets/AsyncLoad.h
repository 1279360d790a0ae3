#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace engine {

// A load running on another thread, as the main thread sees it: its progress from 0 to 1 and whether it
// has finished, and how. The worker reports through the same object. Thread-safe.
class AsyncLoad {
public:
    virtual ~AsyncLoad() = default;

    // 1 once done, whether it succeeded or failed.
    float Progress() const;
    bool IsDone() const { return _state.load(std::memory_order_acquire) != State::Running; }
    bool Failed() const { return _state.load(std::memory_order_acquire) == State::Failed; }
    // Why it failed; empty otherwise.
    std::string Error() const;

    // Worker side. Progress is clamped to [0, 1] and never goes back.
    void ReportProgress(float progress);
    void Fail(std::string error);

protected:
    void MarkSucceeded() { _state.store(State::Succeeded, std::memory_order_release); }

private:
    enum class State { Running, Succeeded, Failed };

    std::atomic<float> _progress{0.0f};
    std::atomic<State> _state{State::Running};
    mutable std::mutex _errorMutex;
    std::string _error;
};

} // namespace engine
