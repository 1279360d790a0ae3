#pragma once

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

// Waits on worker threads end at a deadline with a failure, so a worker that never finishes fails its test
// instead of hanging the whole suite until CI kills it.
namespace workerdeadline {

constexpr std::chrono::seconds Limit{30};

// Polls until done() holds; false when the deadline passes first.
template <typename Done> bool WaitUntil(const Done& done, std::chrono::steady_clock::duration limit = Limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The future's value; throws (failing the test that waits) when it is not ready by the deadline.
template <typename Future>
auto GetWithin(Future&& future, std::chrono::steady_clock::duration limit = Limit) {
    if (future.wait_for(limit) != std::future_status::ready) {
        throw std::runtime_error("a worker thread did not finish within the deadline");
    }
    return future.get();
}

} // namespace workerdeadline
