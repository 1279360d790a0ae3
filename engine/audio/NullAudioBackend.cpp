/*
 * Imitates a mixer by arithmetic on a clock, with no thread or periodic update. A voice stores
 * when its current stretch of playing began and the seconds played before it, and whether it still
 * sounds is worked out when asked. Finished voices stay in the table, reading as silent, until the
 * next Play sweeps them out.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Without an engine the time stays 0, so a clip longer than zero does not run out.
double EngineRealTime() {
    Engine* engine = Engine::TryGet();
    return engine != nullptr ? engine->Clock().RealTime() : 0.0;
}

} // namespace

NullAudioBackend::NullAudioBackend() : NullAudioBackend(EngineRealTime) {}

NullAudioBackend::NullAudioBackend(TimeSource now) : _now(std::move(now)) {}

VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (clip == nullptr) {
        return 0;
    }
    // Sweeping on each Play is enough to bound the table, since this is the one place that adds
    // voices.
    DropFinished();
    const VoiceId id = NewVoiceId();
    _voices[id] = Voice{clip, loop, std::clamp(volume, 0.0f, 1.0f), false, _now(), 0.0};
    // This record grows until ClearPlayed; stopping a voice does not take its name out.
    _played.push_back(clip->Name());
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    _voices.erase(voice);
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    // A clip that has run out cannot be paused; it would otherwise count as paused and escape the
    // sweep.
    if (v == nullptr || v->paused || !Sounding(*v)) {
        return;
    }
    // Elapsed must be read before paused is set, because for a paused voice it returns
    // playedBefore itself.
    v->playedBefore = Elapsed(*v);
    v->paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (v == nullptr || !v->paused) {
        return;
    }
    v->paused = false;
    // A new stretch begins now and playedBefore is kept. Started at 10, paused at 12 and resumed
    // at 20, the voice has played 2 + 1 = 3 seconds at 21.
    v->startedAt = _now();
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && !v->paused && Sounding(*v);
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->paused;
}

float NullAudioBackend::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    // A paused voice keeps its volume, while one that has finished but not been swept gives 0.
    return v != nullptr && (v->paused || Sounding(*v)) ? v->volume : 0.0f;
}

std::size_t NullAudioBackend::SoundingCount() const {
    return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(), [this](const auto& entry) {
        return !entry.second.paused && Sounding(entry.second);
    }));
}

double NullAudioBackend::Elapsed(const Voice& voice) const {
    return voice.paused ? voice.playedBefore : voice.playedBefore + (_now() - voice.startedAt);
}

// A loop has no end. Otherwise the comparison is strict, so a clip of zero length is finished at
// once.
bool NullAudioBackend::Sounding(const Voice& voice) const {
    return voice.loop || Elapsed(voice) < voice.clip->Length();
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() ? &it->second : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    auto it = _voices.find(voice);
    return it != _voices.end() ? &it->second : nullptr;
}

// Keeps the table to the voices that still matter.
void NullAudioBackend::DropFinished() {
    // Paused voices are spared so that they can still be resumed.
    std::erase_if(_voices,
                  [this](const auto& entry) { return !entry.second.paused && !Sounding(entry.second); });
}

} // namespace engine
