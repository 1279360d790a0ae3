/*
 * Builds clips that carry a name, a rate, a frame count and a process-wide id. Both ways of making
 * one end in the private constructor, which checks the rate.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}

// The samples are moved in the body, not passed on: argument order is unspecified, so the size
// could otherwise be read from an emptied vector.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, {}, samples.size()) {
    _samples = std::move(samples);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples, std::size_t frameCount)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)), _frameCount(frameCount),
      _id(g_nextClipId++) {
    // Length divides by the rate, so zero must not get through.
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip '" + _name + "' needs a positive sample rate");
    }
}

std::shared_ptr<const AudioClip> AudioClip::WithoutSamples(std::string name, int sampleRate,
                                                           std::size_t frameCount) {
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), sampleRate, {}, frameCount));
}

// 22050 frames at 44100 per second give 0.5.
double AudioClip::Length() const {
    return static_cast<double>(_frameCount) / _sampleRate;
}

} // namespace engine
