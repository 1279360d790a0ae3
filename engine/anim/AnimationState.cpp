/*
 * Moves skeleton animations through time and reports what happens to them as notices. Play, Queue
 * and Clear change the entries at once and Update advances them; the notices gathered on the way
 * are raised by Deliver as the last step, when the entries are already up to date. Apply only
 * reads the entries, so it shows the time reached by the latest Update. Entries point into the
 * skeleton data, which _data keeps alive.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

const SkeletonData::Animation* AnimationState::Find(std::string_view name) const {
    const SkeletonData::Animation* animation = _data->FindAnimation(name);
    if (animation == nullptr) {
        Log::Warning("skeleton has no animation named '{}'; nothing plays", name);
    }
    return animation;
}

void AnimationState::Play(std::string_view animation, bool loop) {
    const SkeletonData::Animation* found = Find(animation);
    if (found == nullptr) {
        return;
    }
    _queue.clear();
    Replace({found, loop});
    Deliver();
}

void AnimationState::Queue(std::string_view animation, bool loop) {
    const SkeletonData::Animation* found = Find(animation);
    if (found == nullptr) {
        return;
    }
    // An entry that has finished still counts as current, so a new one waits in the queue until
    // the next Update.
    if (_current) {
        _queue.push_back({found, loop});
    } else {
        Replace({found, loop});
    }
    Deliver();
}

void AnimationState::Clear() {
    _queue.clear();
    // The entry being mixed out had its End when it was replaced, so it goes without a second one.
    _mixingFrom.reset();
    if (_current) {
        Note(NoticeKind::End, *_current);
        _current.reset();
    }
    Deliver();
}

void AnimationState::SetDefaultMix(float seconds) {
    // NaN, infinity and negative values all become 0, which makes Replace switch without a blend.
    _defaultMix = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

std::string_view AnimationState::Current() const {
    return _current ? std::string_view(_current->animation->name) : std::string_view();
}

bool AnimationState::CurrentLoops() const {
    return _current && _current->loop;
}

float AnimationState::CurrentTime() const {
    return _current ? _current->time : 0;
}

void AnimationState::Replace(Entry next) {
    if (_current) {
        Note(NoticeKind::End, *_current);
        if (_defaultMix > 0) {
            // Overwrites the source of a mix already under way, so no more than two entries are
            // ever blended.
            _mixingFrom = *_current;
            _mixElapsed = 0;
            _mixDuration = _defaultMix;
        }
    }
    _current = next;
    Note(NoticeKind::Start, *_current);
}

void AnimationState::Update(float deltaSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(deltaSeconds > 0)) {
        return;
    }
    if (_mixingFrom) {
        _mixingFrom->time += deltaSeconds;
        _mixElapsed += deltaSeconds;
        if (_mixElapsed >= _mixDuration) {
            _mixingFrom.reset();
        }
    }
    Advance(deltaSeconds);
    Deliver();
}

// Moves the current entry on cycle end by cycle end, so that a queued entry takes over at the exact point
// and plays the rest of the time.
void AnimationState::Advance(float remaining) {
    // Each pass uses up time to the end of a cycle at most. With a 1 s loop at 0.8, 0.5 s to go
    // and an entry queued, the first pass takes 0.2 and completes the cycle, and the queued entry
    // then plays the other 0.3.
    while (_current) {
        Entry& entry = *_current;
        const float duration = entry.animation->duration;
        // A finished entry that does not loop gives all the time to a queued one; otherwise its
        // time runs on past its duration without completing again.
        if (!entry.loop && entry.completed) {
            if (!_queue.empty()) {
                StartQueued();
                continue;
            }
            entry.time += remaining;
            return;
        }
        // A 2 s loop at time 5 is in the cycle from 4 to 6. The duration test avoids dividing by
        // zero.
        const float cycleStart =
            entry.loop && duration > 0 ? std::floor(entry.time / duration) * duration : 0;
        const float cycleEnd = cycleStart + duration;
        const float step = std::min(remaining, std::max(0.0f, cycleEnd - entry.time));
        const bool reachedEnd = entry.time + step >= cycleEnd;
        NoteEvents(entry, entry.time - cycleStart, entry.time + step - cycleStart, reachedEnd);
        // Exactly at the cycle end, so that rounding never leaves a sliver of a cycle.
        entry.time = reachedEnd ? cycleEnd : entry.time + step;
        remaining -= step;
        if (!reachedEnd) {
            return;
        }
        Note(NoticeKind::Complete, entry);
        entry.completed = true;
        if (!_queue.empty()) {
            StartQueued();
            continue;
        }
        if (!entry.loop || duration <= 0) {
            // Held at its end; a looping entry of no length completes once per update.
            entry.time += entry.loop ? 0 : remaining;
            return;
        }
    }
}

void AnimationState::StartQueued() {
    Entry next = _queue.front();
    _queue.pop_front();
    Replace(next);
}

void AnimationState::NoteEvents(const Entry& entry, float from, float to, bool reachedEnd) {
    for (const SkeletonData::EventKey& event : entry.animation->events) {
        // The end of the span is left out, as the next update starts there: going from 0.2 to 0.5
        // leaves an event at 0.5 for later. At a cycle's end it is included, because the next
        // cycle starts again from 0 and would miss it.
        if (event.time >= from && (event.time < to || (reachedEnd && event.time <= to))) {
            Note(NoticeKind::Event, entry, event.name);
        }
    }
}

void AnimationState::Note(NoticeKind kind, const Entry& entry, std::string event) {
    _notices.push_back({kind, entry.animation->name, std::move(event)});
}

void AnimationState::Deliver() {
    // Reached when a handler calls back in; the loop already running picks up the new notices.
    if (_delivering) {
        return;
    }
    _delivering = true;
    // Also when a handler throws: the rest of the list is dropped rather than delivered twice.
    struct Reset {
        AnimationState& state;
        ~Reset() {
            state._notices.clear();
            state._delivering = false;
        }
    } reset{*this};
    // By index: handlers append to the list while it is delivered.
    for (std::size_t i = 0; i < _notices.size(); ++i) {
        // A copy, because a handler that adds notices can make the vector reallocate and leave a
        // reference dangling.
        const Notice notice = _notices[i];
        switch (notice.kind) {
        case NoticeKind::Start:
            Started.Raise(notice.animation);
            break;
        case NoticeKind::Event:
            EventFired.Raise(notice.animation, notice.event);
            break;
        case NoticeKind::Complete:
            Completed.Raise(notice.animation);
            break;
        case NoticeKind::End:
            Ended.Raise(notice.animation);
            break;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Clears the previous pose first, so values that the current animations do not touch cannot
    // linger.
    skeleton.SetToSetupPose();
    if (_mixingFrom) {
        skeleton.Apply(*_mixingFrom->animation, _mixingFrom->time, _mixingFrom->loop, 1);
    }
    if (_current) {
        // Halfway through, 0.05 s into a 0.1 s mix, the current entry weighs 0.5 over the old one
        // at full weight. The division is sound because Replace starts a mix only with a positive
        // duration.
        const float alpha = _mixingFrom ? std::clamp(_mixElapsed / _mixDuration, 0.0f, 1.0f) : 1.0f;
        skeleton.Apply(*_current->animation, _current->time, _current->loop, alpha);
    }
}

} // namespace engine
