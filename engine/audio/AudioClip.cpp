#include "engine/audio/AudioClip.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)), _id(g_nextClipId++) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip '" + _name + "' needs a positive sample rate");
    }
}

double AudioClip::Length() const {
    return static_cast<double>(_samples.size()) / _sampleRate;
}

} // namespace engine
