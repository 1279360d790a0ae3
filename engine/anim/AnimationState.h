#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class Skeleton;

// Plays a skeleton's animations on one track. Play replaces what plays now (mixing from it) and drops the
// queue; Queue appends, and a queued entry starts when the one before it completes a cycle (a looping one
// at the end of its current cycle). Notifications, each with the entry's animation name, are delivered
// during Update in the order they happened: Start, Event, Complete (once per cycle), End (when the entry
// is replaced, by Play or by the next queued one, or the track is cleared); the old entry's End comes
// before the new one's Start. An entry being mixed out fires nothing. A handler may Play, Queue or Clear:
// the change is made at once, its own notifications join the end of the list being delivered, never a
// nested delivery.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // An unknown name is logged and changes nothing.
    void Play(std::string_view animation, bool loop);
    void Queue(std::string_view animation, bool loop);
    void Clear();

    // Seconds over which a new entry blends in from the one it replaces.
    float DefaultMix() const { return _defaultMix; }
    void SetDefaultMix(float seconds);

    // Empty when nothing plays.
    std::string_view Current() const;
    bool CurrentLoops() const;
    // Seconds since the current entry started.
    float CurrentTime() const;
    std::size_t QueuedCount() const { return _queue.size(); }
    bool IsMixing() const { return _mixingFrom.has_value(); }

    void Update(float deltaSeconds);
    // Poses the skeleton from its setup pose: the entry being mixed out, then the current one over it.
    void Apply(Skeleton& skeleton) const;

    Event<const std::string&> Started;
    Event<const std::string&> Completed;
    Event<const std::string&> Ended;
    // The animation's name, then the event's.
    Event<const std::string&, const std::string&> EventFired;

private:
    struct Entry {
        const SkeletonData::Animation* animation = nullptr;
        bool loop = false;
        float time = 0;
        bool completed = false;
    };
    enum class NoticeKind { Start, Event, Complete, End };
    struct Notice {
        NoticeKind kind;
        std::string animation;
        std::string event;
    };

    const SkeletonData::Animation* Find(std::string_view name) const;
    void Replace(Entry next);
    void Advance(float remaining);
    void StartQueued();
    void NoteEvents(const Entry& entry, float from, float to, bool reachedEnd);
    void Note(NoticeKind kind, const Entry& entry, std::string event = {});
    void Deliver();

    std::shared_ptr<const SkeletonData> _data;
    std::optional<Entry> _current;
    std::optional<Entry> _mixingFrom;
    float _mixElapsed = 0;
    float _mixDuration = 0;
    std::deque<Entry> _queue;
    float _defaultMix = 0.1f;
    std::vector<Notice> _notices;
    bool _delivering = false;
};

} // namespace engine
