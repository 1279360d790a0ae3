#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are made once (the synthesizer
// renders them at start-up) and then shared read-only by every source that plays them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }
    // Length in seconds.
    double Length() const;
    // Unique for the process, so a backend can cache its own form of the clip.
    std::uint64_t Id() const { return _id; }

private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
    std::uint64_t _id;
};

} // namespace engine
