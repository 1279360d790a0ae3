/*
 * Ties template field names to AudioSource. Volume goes in through its setter, so a template value
 * outside [0, 1] is clamped.
 */
#include "engine/audio/AudioComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void AudioComponentTypes::Register(ComponentRegistry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Field("PlayOnEnable", &AudioSource::PlayOnEnable)
        .Field("Volume", &AudioSource::SetVolume)
        .Field("Loop", &AudioSource::SetLoop);
}

} // namespace engine
