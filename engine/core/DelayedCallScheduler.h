#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameClock;

// Calls by name after a delay, owned by a component: they can be cancelled by name and die with the owner.
class DelayedCallScheduler {
public:
    explicit DelayedCallScheduler(const GameClock& clock) : _clock(clock) {}

    void Invoke(Component& owner, std::string name, double delaySeconds, std::function<void()> call,
                bool realTime = false);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    std::size_t Count() const { return _calls.size(); }

    // Fires the calls that are due, earliest first.
    void Tick();

private:
    struct Call {
        std::uint64_t sequence;
        ObjectHandle owner;
        std::string name;
        double dueAt;
        bool realTime;
        std::function<void()> call;
    };

    double Now(bool realTime) const;

    const GameClock& _clock;
    std::vector<Call> _calls;
    std::uint64_t _nextSequence = 1;
};

} // namespace engine
