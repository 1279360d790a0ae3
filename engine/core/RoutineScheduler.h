/*
 * Declares the scheduler that owns started routines and advances them against a game clock.
 * Callers keep only an id, while each entry holds its owner as a handle, so a destroyed owner is
 * noticed without a dangling pointer.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;
class GameClock;

// Runs the routines of every component, in the order they were started.
class RoutineScheduler {
public:
    // The clock is kept by reference and must outlive the scheduler.
    explicit RoutineScheduler(const GameClock& clock) : _clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t CountFor(const Component& owner) const;
    std::size_t Count() const;

    void Tick();

private:
    struct Entry {
        std::uint64_t id;
        ObjectHandle owner;
        Routine::Handle root;
        // The frame of the last resume, or of the start; it limits Tick to one step per frame.
        std::uint64_t lastFrame;
        // Set while Step is inside the routine or its wait condition, when its frames must not be
        // destroyed.
        bool running = false;
        bool finished = false;
    };

    bool IsReady(WaitCondition& wait, Entry& entry);
    void BeginWait(WaitCondition& wait) const;
    void Step(std::size_t index);
    void Finish(Entry& entry);
    void Compact();
    static void DestroyChain(Routine::Handle root);

    const GameClock& _clock;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    bool _ticking = false;
};

} // namespace engine
