/*
 * Gives each voice a mixer channel and records, per channel, the id last started there and its
 * volume. Calls on a voice go through ChannelOf, which finds the channel only while the mixer
 * still reports it in use, so finished voices need no callback. Clips become mixer chunks on first
 * play and are cached by clip id. Open starts the audio subsystem, the device and the channels in
 * that order, and the destructor undoes this after freeing the chunks.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// At 44100 frames per second one buffer lasts about 23 ms; a larger one would make sounds start
// later.
constexpr int MixBufferFrames = 1024;

// Scales to the mixer's integer range, 0 to 128: 0.5 becomes 64.
int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no sound: the audio system did not start ({})", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, 2, MixBufferFrames) != 0) {
        Log::Warning("no sound: no sound device opened ({})", Mix_GetError());
        // Balances the SDL_InitSubSystem above, as no backend object exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer starts with 8 channels; the per-channel vectors are sized for ChannelCount, so the
    // two must agree.
    Mix_AllocateChannels(ChannelCount);
    // SDL may return null here, and a std::string must not be built from null.
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(driver != nullptr ? driver : "unknown"));
    Log::Info("sound device open: {}", backend->Name());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::string driver)
    : _name("SDL_mixer/" + std::move(driver)), _channelVoice(ChannelCount, 0),
      _channelVolume(ChannelCount, 0.0f) {}

SdlAudioBackend::~SdlAudioBackend() {
    // -1 halts every channel, so nothing is playing from a chunk when it is freed. The chunks must
    // go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : _chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    // The key is the clip's id rather than its address, since a new clip could get the address of
    // a destroyed one.
    if (auto it = _chunks.find(clip.Id()); it != _chunks.end()) {
        return it->second;
    }
    const std::vector<std::uint8_t> wav = WavFile::Encode(clip);
    // The final 1 makes the mixer close the stream. The chunk has its own converted audio, so the
    // WAV bytes may go when this method returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    // A failure is not cached, so the next Play of this clip tries again.
    if (chunk == nullptr) {
        Log::Error("sound {} could not be prepared for the mixer ({})", clip.Name(), Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(clip.Id(), chunk);
    return chunk;
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (clip == nullptr) {
        return 0;
    }
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 asks for a free one. The last argument counts repeats: -1 repeats without end, 0
    // plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= ChannelCount) {
        Log::Debug("sound {} skipped: every mixer channel is busy", clip->Name());
        return 0;
    }
    const VoiceId id = NewVoiceId();
    // Overwriting the entry also retires the finished voice that had this channel, whose id can no
    // longer be found.
    _channelVoice[channel] = id;
    _channelVolume[channel] = std::clamp(volume, 0.0f, 1.0f);
    // A channel keeps its volume between sounds, so it must be set for each new voice.
    Mix_Volume(channel, ToMixerVolume(volume));
    return id;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Channels without a voice hold 0 in the table, so looking up 0 would match one of them.
    if (voice == 0) {
        return -1;
    }
    auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    if (it == _channelVoice.end()) {
        return -1;
    }
    const int channel = static_cast<int>(it - _channelVoice.begin());
    // A channel that played to its end belongs to nobody any more.
    return Mix_Playing(channel) != 0 ? channel : -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        _channelVoice[channel] = 0;
    }
}

void SdlAudioBackend::Pause(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        _channelVolume[channel] = std::clamp(volume, 0.0f, 1.0f);
        Mix_Volume(channel, ToMixerVolume(volume));
    }
}

// Mix_Playing counts a paused channel as playing, so ChannelOf still finds it and the pause state
// has to be asked separately.
bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Paused(channel) == 0;
}

bool SdlAudioBackend::IsPaused(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

// Read from the stored float, because the mixer's steps would lose precision: 0.3 is held there as
// 38 of 128, about 0.297.
float SdlAudioBackend::Volume(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 ? _channelVolume[channel] : 0.0f;
}

} // namespace engine
