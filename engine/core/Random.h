#pragma once

#include <cstdint>

namespace engine {

// The seedable random source. The generator (PCG32, XSH-RR output) and the mapping to ranges are
// written out here rather than taken from <random>, whose distributions differ between standard
// libraries: a seed gives the same draws on every machine and compiler.
class Random {
public:
    // The game's single source.
    static Random& Shared();

    Random() : Random(DefaultSeed) {}
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // min <= result < maxExclusive; min itself when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Between min and max, both ends included (also when max < min).
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float Value();
    // True in `percent` of 100 cases: one draw of Range(0, 100) compared with percent.
    bool Chance(int percent);

    // The raw 32-bit output.
    std::uint32_t NextUInt();

private:
    static constexpr std::uint64_t DefaultSeed = 0x853c49e6748fea9bULL;
    // Stream selector, fixed so that one seed means one sequence. 54 is the value of the generator's
    // reference demo, which lets tests check the output against its published numbers.
    static constexpr std::uint64_t Stream = 54;

    // Uniform in [0, bound), without modulo bias.
    std::uint32_t Below(std::uint32_t bound);

    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

} // namespace engine
