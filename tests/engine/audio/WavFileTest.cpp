/*
 * Encodes short clips to WAV and reads the bytes back by their offsets, checking the header
 * fields, the sample scaling and the clipping. The file writer is then compared with the encoder,
 * so the format itself needs checking just once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/audio/WavFile.h"

namespace {

// WAV numbers are little-endian. The top byte is widened to unsigned before its shift, as a byte
// of 128 or more shifted by 24 would not fit a signed int.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Samples start after the 44-byte header, two bytes each; the cast restores the sign.
std::int16_t Sample(const std::vector<std::uint8_t>& b, std::size_t index) {
    return static_cast<std::int16_t>(U16(b, 44 + 2 * index));
}

TEST(WavFileTest, EncodesMono16BitPcm) {
    const engine::AudioClip clip("test", 22050, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f});
    const std::vector<std::uint8_t> wav = engine::WavFile::Encode(clip);
    ASSERT_EQ(wav.size(), 44u + 7 * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The size field leaves out the eight bytes of the tag and of itself: 58 - 8 = 50.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U16(wav, 20), 1) << "PCM";
    EXPECT_EQ(U16(wav, 22), 1) << "mono";
    EXPECT_EQ(U32(wav, 24), 22050u);
    EXPECT_EQ(U32(wav, 28), 22050u * 2) << "bytes per second";
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(wav, 40), 14u);
    // Full scale is 32767, so 0.5 becomes 16383.5; the tolerance of 1 accepts either rounding.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(Sample(wav, i), expected[i], 1) << "sample " << i << " (out of range ones are clipped)";
    }
}

TEST(WavFileTest, WritesTheSameBytesToAFile) {
    const engine::AudioClip clip("test", 8000, {0.25f, -0.25f});
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("spearfight-wav-" + std::to_string(getpid()) + ".wav");
    ASSERT_TRUE(engine::WavFile::Write(clip, path));
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, engine::WavFile::Encode(clip));
    std::filesystem::remove(path);
    EXPECT_FALSE(engine::WavFile::Write(clip, "/nonexistent-folder/x.wav"));
}

} // namespace
