#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// One playing instance of a clip. 0 is no voice; a voice id is never reused, not even by another backend
// installed later, so a stale id only reads as "not playing".
using VoiceId = std::uint64_t;

// What the sound sources play through: a device mixer (SDL_mixer) or the null backend, which keeps the
// same state without a device. Every call accepts any voice id, live, finished or 0. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;

    // Starts the clip from its beginning; 0 when it cannot be played (no free channel, bad clip).
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Volume in [0, 1]; values outside are clamped.
    virtual void SetVolume(VoiceId voice, float volume) = 0;

    // Sounding now: false once paused, stopped or played to its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // The volume the voice plays at; 0 for a voice that is not playing or paused.
    virtual float Volume(VoiceId voice) const = 0;

protected:
    static VoiceId NewVoiceId() {
        static std::atomic<VoiceId> next{1};
        return next++;
    }
};

} // namespace engine
