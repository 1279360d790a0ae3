#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip as a 16-bit PCM mono WAV image: the form SDL_mixer loads from memory, and a file to listen to.
class WavFile {
public:
    // Samples outside [-1, 1] are clipped.
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
    // False (and logged) when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::filesystem::path& path);
};

} // namespace engine
