/*
 * Drives coroutines that can await one another, each entry being a chain from a root routine to
 * the innermost one, its leaf. Start steps a new entry at once and Tick steps the others once a
 * frame; Step resumes the leaf until it has to wait. Finishing only marks an entry, and its frames
 * are destroyed at once or, if it is running, when control returns to Step. Entries are erased
 * only at the end of Tick, so the indexes Step works with stay valid while routines start and stop
 * each other.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameClock.h"

namespace engine {

namespace {

Routine::Handle Leaf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    return leaf;
}

// Walks down from the root until the next link is node: in a chain root, a, b, the parent of b is
// a. The root has no parent, so Step deals with it before calling this.
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle node) {
    Routine::Handle current = root;
    while (current.promise().child && current.promise().child != node) {
        current = current.promise().child;
    }
    return current;
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// A fatal load error ends the run wherever it is raised, routines included.
void RethrowIfFatal(const std::exception_ptr& error) {
    // Rethrowing is how the type inside an exception_ptr is found out. Other exceptions are
    // swallowed here and left for the caller to report.
    try {
        std::rethrow_exception(error);
    } catch (const FatalError&) {
        throw;
    } catch (...) {
    }
}

} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : _entries) {
        // A finished entry has had its chain destroyed already, and destroying it again would free
        // the frames twice.
        if (!entry.finished) {
            DestroyChain(entry.root);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    std::uint64_t id = _nextId++;
    // The entry takes over the coroutine frame from the Routine. Recording the current frame keeps
    // Tick from stepping it again in the frame it started.
    _entries.push_back({id, owner.Handle(), routine.Release(), _clock.FrameCount()});
    Step(_entries.size() - 1);
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : _entries) {
        if (entry.id == handle.id && !entry.finished) {
            Finish(entry);
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : _entries) {
        if (entry.owner == owner.Handle() && !entry.finished) {
            Finish(entry);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.finished; });
}

std::size_t RoutineScheduler::CountFor(const Component& owner) const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [&](const Entry& e) { return e.owner == owner.Handle() && !e.finished; });
}

std::size_t RoutineScheduler::Count() const {
    return std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.finished; });
}

void RoutineScheduler::Tick() {
    _ticking = true;
    // Routines started during the pass are appended beyond this count; Start has already run them
    // to their first wait.
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_entries[i].finished && _entries[i].lastFrame != _clock.FrameCount()) {
            Step(i);
        }
    }
    _ticking = false;
    Compact();
}

bool RoutineScheduler::IsReady(WaitCondition& wait, Entry& entry) {
    switch (wait.kind) {
    case WaitCondition::Kind::Start:
        return true;
    case WaitCondition::Kind::NextFrame:
        // A routine last resumed in frame 10 is not ready in frame 10, but is in frame 11.
        return _clock.FrameCount() > entry.lastFrame;
    case WaitCondition::Kind::GameTime:
        // A due time ahead of the clock by no more than TimeEpsilon counts as reached.
        return _clock.Time() + GameClock::TimeEpsilon >= wait.resumeAt;
    case WaitCondition::Kind::RealTime:
        return _clock.RealTime() + GameClock::TimeEpsilon >= wait.resumeAt;
    case WaitCondition::Kind::Until:
        return wait.predicate();
    case WaitCondition::Kind::While:
        return !wait.predicate();
    }
    return true;
}

// Resumes the innermost routine of an entry while its wait is over: a finished inner routine hands back to
// its parent at once, and a newly awaited routine starts at once.
void RoutineScheduler::Step(std::size_t index) {
    Component* owner = static_cast<Component*>(Object::Resolve(_entries[index].owner));
    // A destroyed owner ends its routines here, at their next step, without a report.
    if (owner == nullptr) {
        Finish(_entries[index]);
        return;
    }
    while (true) {
        Routine::Handle leaf = Leaf(_entries[index].root);
        // Running while its wait is tested too: a condition may stop routines, this one included.
        _entries[index].running = true;
        bool ready = false;
        std::exception_ptr waitError;
        try {
            ready = IsReady(leaf.promise().wait, _entries[index]);
        } catch (...) {
            waitError = std::current_exception();
        }
        if (ready && !_entries[index].finished) {
            leaf.resume();
        }
        // Looked up again by index: the resumed code may have started routines, and the growing
        // vector may have moved the entries.
        Entry& after = _entries[index];
        after.running = false;
        // The routine or its condition stopped this entry while it ran, so Finish left the frames
        // to be destroyed here.
        if (after.finished) {
            DestroyChain(after.root);
            return;
        }
        if (waitError) {
            // A condition that throws would throw again every frame: the routine ends here.
            Finish(after);
            ErrorReporter::Report(owner, "routine wait", MessageOf(waitError));
            return;
        }
        if (!ready) {
            return;
        }
        after.lastFrame = _clock.FrameCount();
        if (leaf.promise().exception) {
            // Copied out first, because Finish destroys the frame that holds it. An exception in
            // an inner routine ends the whole chain; it is not passed to the parent.
            std::exception_ptr error = leaf.promise().exception;
            Finish(after);
            RethrowIfFatal(error);
            ErrorReporter::Report(owner, "routine", MessageOf(error));
            return;
        }
        if (leaf.done()) {
            if (leaf == after.root) {
                Finish(after);
                return;
            }
            Routine::Handle parent = ParentOf(after.root, leaf);
            // The link is cleared before the leaf is destroyed, so Leaf never follows a dead
            // handle. The Start wait makes the parent ready on the next turn of the loop.
            parent.promise().child = {};
            parent.promise().wait = {WaitCondition::Kind::Start};
            leaf.destroy();
            continue;
        }
        // With a child the loop goes round again, and Leaf now finds the newly awaited routine.
        if (!leaf.promise().child) {
            BeginWait(leaf.promise().wait);
            return;
        }
    }
}

// A timed wait runs from the moment its routine suspends on it.
void RoutineScheduler::BeginWait(WaitCondition& wait) const {
    if (wait.kind == WaitCondition::Kind::GameTime) {
        wait.resumeAt = _clock.Time() + wait.seconds;
    } else if (wait.kind == WaitCondition::Kind::RealTime) {
        wait.resumeAt = _clock.RealTime() + wait.seconds;
    }
}

// A running routine cannot be destroyed from inside itself; its frame goes once it suspends.
void RoutineScheduler::Finish(Entry& entry) {
    if (entry.finished) {
        return;
    }
    entry.finished = true;
    if (!entry.running) {
        DestroyChain(entry.root);
    }
}

void RoutineScheduler::Compact() {
    if (_ticking) {
        return;
    }
    // Erasing shifts the indexes of later entries, hence the test for a tick above. A running
    // entry stays because Step will read it after the resume.
    std::erase_if(_entries, [](const Entry& e) { return e.finished && !e.running; });
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    if (!root) {
        return;
    }
    // The child handle lives in the root's frame, so it is read before that frame goes. Inner
    // frames are destroyed first, since they may refer to locals of the outer ones.
    Routine::Handle child = root.promise().child;
    root.promise().child = {};
    DestroyChain(child);
    root.destroy();
}

} // namespace engine
