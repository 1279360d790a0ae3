#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are made once (the synthesizer
// renders them at start-up) and then shared read-only by every source that plays them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    // A clip of frameCount frames whose samples were never made: where nothing is heard, its name and
    // length are all that playing it needs.
    static std::shared_ptr<const AudioClip> WithoutSamples(std::string name, int sampleRate,
                                                           std::size_t frameCount);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    // Empty for a clip made without samples.
    const std::vector<float>& Samples() const { return _samples; }
    bool HasSamples() const { return _samples.size() == _frameCount; }
    std::size_t FrameCount() const { return _frameCount; }
    // Length in seconds.
    double Length() const;
    // Unique for the process, so a backend can cache its own form of the clip.
    std::uint64_t Id() const { return _id; }

private:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples, std::size_t frameCount);

    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
    std::size_t _frameCount;
    std::uint64_t _id;
};

} // namespace engine
