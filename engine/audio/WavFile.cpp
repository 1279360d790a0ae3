/*
 * Builds a complete WAV image in memory and, on request, saves it to disk. Encode appends the
 * header fields in file order through the small Put helpers, then each sample as a 16-bit integer.
 * Write encodes first and passes the finished bytes to the stream in one call.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint16_t Channels = 1;
constexpr std::uint16_t BitsPerSample = 16;
// 12 bytes for RIFF, its size and WAVE, 24 for the fmt chunk and 8 for the data tag and size.
constexpr std::uint32_t HeaderSize = 44;

// WAV is little-endian whatever the machine.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

// Clamping comes first so that a loud sample saturates instead of wrapping: 2.0 gives 32767. The
// scale is the same on both sides, so -1.0 gives -32767.
std::int16_t ToPcm16(float sample) {
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

} // namespace

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
    const auto& samples = clip.Samples();
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const std::uint16_t blockAlign = Channels * BitsPerSample / 8;

    std::vector<std::uint8_t> out;
    out.reserve(HeaderSize + dataSize);
    PutTag(out, "RIFF");
    // A RIFF size leaves out its own tag and size field: 100 samples make 200 data bytes and a
    // size of 236.
    PutU32(out, HeaderSize - 8 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, Channels);
    PutU32(out, rate);
    // Bytes per second: 44100 samples of 2 bytes give 88200.
    PutU32(out, rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, BitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (float sample : samples) {
        PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
    }
    return out;
}

bool WavFile::Write(const AudioClip& clip, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = Encode(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Error("could not write sound {} to {}", clip.Name(), path.string());
        return false;
    }
    return true;
}

} // namespace engine
