#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL_mixer: one mixer channel per voice. Clips are handed to the mixer as in-memory WAV
// images, converted once to the device format and kept until the backend closes.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int ChannelCount = 48;

    // Opens the default sound device; null (with the reason logged) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return _name; }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    float Volume(VoiceId voice) const override;

private:
    explicit SdlAudioBackend(std::string driver);

    // The mixer channel the voice still owns, or -1.
    int ChannelOf(VoiceId voice) const;
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    std::string _name;
    std::vector<VoiceId> _channelVoice;
    std::vector<float> _channelVolume;
    std::unordered_map<std::uint64_t, Mix_Chunk*> _chunks;
};

} // namespace engine
