#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before it goes on. A timed wait holds its length; the scheduler, which
// runs the routine on its clock, sets when it ends as soon as the routine suspends on it.
struct WaitCondition {
    enum class Kind { Start, NextFrame, GameTime, RealTime, Until, While };
    WaitCondition(Kind waitKind = Kind::Start, double length = 0, std::function<bool()> test = {})
        : kind(waitKind), seconds(length), predicate(std::move(test)) {}

    Kind kind;
    double seconds;
    double resumeAt = 0;
    std::function<bool()> predicate;
};

// A routine is a C++20 coroutine owned by a component (Component::StartRoutine). It runs at once up to its
// first wait, then once per frame in the routine stage whenever its wait is over:
//   Routine Blink() { while (true) { co_await WaitForSeconds{0.5}; Toggle(); } }
// A routine may co_await another routine; the inner one runs to its end before the outer one goes on.
class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

    // Nested routine: the awaiting routine suspends; the scheduler starts this one at once.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    constexpr bool operator==(const RoutineHandle&) const = default;
};

// Awaitables. Every wait lasts at least until the next frame's routine stage.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::GameTime, seconds};
    }
    void await_resume() const noexcept {}
};

struct WaitForRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::RealTime, seconds};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {WaitCondition::Kind::NextFrame};
    }
    void await_resume() const noexcept {}
};

// Condition waits keep their callable as it is (not in a std::function) until the wait begins. GCC 12 may
// destroy the temporaries of a co_await expression twice; a callable that only captures pointers or plain
// values is trivially destructible, so `co_await WaitUntil{[this] { ... }}` stays safe. A callable that owns
// memory (a std::function, a shared_ptr capture) belongs in a named awaitable:
//   WaitUntil loaded{[job] { return job->IsDone(); }};  co_await loaded;
template <typename Predicate> struct WaitUntil {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::Until, 0, predicate};
    }
    void await_resume() const noexcept {}
};
template <typename Predicate> WaitUntil(Predicate) -> WaitUntil<Predicate>;

template <typename Predicate> struct WaitWhile {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::While, 0, predicate};
    }
    void await_resume() const noexcept {}
};
template <typename Predicate> WaitWhile(Predicate) -> WaitWhile<Predicate>;

} // namespace engine
