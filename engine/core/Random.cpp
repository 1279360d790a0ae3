#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
// 24 random bits fill a float's significand exactly.
constexpr std::uint32_t FloatSteps = (1u << 24) - 1;

} // namespace

Random& Random::Shared() {
    static Random random;
    return random;
}

void Random::Seed(std::uint64_t seed) {
    _state = 0;
    _increment = (Stream << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * Multiplier + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Multiply-and-shift, rejecting the few low products that would favour some results.
    const std::uint32_t threshold = (0u - bound) % bound;
    while (true) {
        const std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
        if (static_cast<std::uint32_t>(product) >= threshold) {
            return static_cast<std::uint32_t>(product >> 32u);
        }
    }
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return min;
    }
    const float t = Value();
    // Weighted sum rather than min + (max - min) * t: it gives exactly min at t = 0 and exactly max at
    // t = 1, and cannot overflow for ends of opposite sign.
    const float value = min * (1.0f - t) + max * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> 8u) / static_cast<float>(FloatSteps);
}

bool Random::Chance(int percent) {
    return Range(0, 100) < percent;
}

} // namespace engine
