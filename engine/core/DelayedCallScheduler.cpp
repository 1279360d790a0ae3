/*
 * Keeps named calls in an unsorted list, each with its owner's handle and a due time on either the
 * game or the real clock. Tick first notes which calls are due, then looks each one up again by
 * sequence number, because a callback may add or cancel calls while it runs.
 */
#include "engine/core/DelayedCallScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameClock.h"

namespace engine {

double DelayedCallScheduler::Now(bool realTime) const {
    return realTime ? _clock.RealTime() : _clock.Time();
}

void DelayedCallScheduler::Invoke(Component& owner, std::string name, double delaySeconds,
                                  std::function<void()> call, bool realTime) {
    // A negative delay counts as zero. A name already pending is not replaced: both calls fire,
    // and Cancel removes both.
    _calls.push_back({_nextSequence++, owner.Handle(), std::move(name),
                      Now(realTime) + std::max(0.0, delaySeconds), realTime, std::move(call)});
}

void DelayedCallScheduler::Cancel(const Component& owner, std::string_view name) {
    std::erase_if(_calls, [&](const Call& c) { return c.owner == owner.Handle() && c.name == name; });
}

void DelayedCallScheduler::CancelAll(const Component& owner) {
    std::erase_if(_calls, [&](const Call& c) { return c.owner == owner.Handle(); });
}

bool DelayedCallScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.owner == owner.Handle() && c.name == name; });
}

void DelayedCallScheduler::Tick() {
    // Earliest due first; calls due at the same moment keep the order they were made in.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Call& c : _calls) {
        // The tolerance lets a call fire when rounding leaves the clock a hair short of its due
        // time.
        if (Now(c.realTime) + GameClock::TimeEpsilon >= c.dueAt) {
            due.emplace_back(c.dueAt, c.sequence);
        }
    }
    std::sort(due.begin(), due.end());
    for (auto [dueAt, sequence] : due) {
        // An earlier call may have cancelled this one.
        auto it = std::find_if(_calls.begin(), _calls.end(),
                               [wanted = sequence](const Call& c) { return c.sequence == wanted; });
        if (it == _calls.end()) {
            continue;
        }
        // Taken out of the list before it runs: the callback may change _calls and invalidate the
        // iterator, or queue the same name again for a later Tick.
        Call call = std::move(*it);
        _calls.erase(it);
        Component* owner = static_cast<Component*>(Object::Resolve(call.owner));
        if (owner == nullptr) {
            continue;
        }
        ErrorReporter::GuardCall(owner, "delayed call " + call.name, call.call);
    }
}

} // namespace engine
