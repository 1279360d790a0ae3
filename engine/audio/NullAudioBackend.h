#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend without a device (headless runs, tests, or when no sound device opens). It keeps what a
// mixer would: which voices sound, at what volume, paused or not, and when a clip has played to its end,
// measured on a clock of real seconds (by default the running engine's real time). It also records what
// was played, so tests can assert on it.
class NullAudioBackend : public AudioBackend {
public:
    using TimeSource = std::function<double()>;

    NullAudioBackend();
    explicit NullAudioBackend(TimeSource now);

    std::string_view Name() const override { return "null"; }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    float Volume(VoiceId voice) const override;

    // Every clip started, by name, in order.
    const std::vector<std::string>& PlayedClips() const { return _played; }
    std::size_t PlayCount() const { return _played.size(); }
    void ClearPlayed() { _played.clear(); }
    // Voices sounding now.
    std::size_t SoundingCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        double startedAt = 0;    // clock time at which the current stretch of playing began
        double playedBefore = 0; // seconds played before the last pause
    };

    double Elapsed(const Voice& voice) const;
    bool Sounding(const Voice& voice) const;
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);
    void DropFinished();

    TimeSource _now;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<std::string> _played;
};

} // namespace engine
