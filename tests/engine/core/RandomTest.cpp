/*
 * Checks a seeded random generator: its raw output, the int and float ranges built on it, and
 * percentage chances. Fixed seeds make every run draw the same numbers, so even the statistical
 * checks give the same result each time. The int range leaves out its upper end, while the float
 * range can reach both ends. Several tests compare two generators with equal seeds, which works
 * only if both take the same number of draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "engine/core/Random.h"

using engine::Random;

namespace {

// Seeds whose first output has the top 24 bits all clear, or all set: Value() is then exactly 0 or 1.
constexpr std::uint64_t SeedOfLowestDraw = 7926344;
// Both seeds belong to this exact generator and way of seeding; if either changes, new ones have
// to be searched for.
constexpr std::uint64_t SeedOfHighestDraw = 72881006;

} // namespace

TEST(RandomTest, MatchesThePublishedPcg32Sequence) {
    // The reference generator's demo output for state 42, stream 54.
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    // Only the state is passed, so the match also depends on Random using stream 54 by itself.
    Random random(42);
    for (std::uint32_t value : expected) {
        EXPECT_EQ(random.NextUInt(), value);
    }
}

TEST(RandomTest, ASeedRepeatsItsDraws) {
    Random a(1234);
    Random b(99);
    b.Seed(1234);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        // Mixing int and float draws also shows that the two generators stay in step from one kind
        // of draw to the other.
        ASSERT_EQ(a.Range(-2.0f, 2.0f), b.Range(-2.0f, 2.0f));
    }
    Random other(1235);
    int same = 0;
    Random again(1234);
    for (int i = 0; i < 100; ++i) {
        same += other.NextUInt() == again.NextUInt() ? 1 : 0;
    }
    // Two unrelated 32-bit outputs agree about once in four billion, so even a few matches in 100
    // would mean neighbouring seeds give related sequences.
    EXPECT_LT(same, 3);
}

TEST(RandomTest, LiteralCallsPickTheIntendedOverload) {
    Random random(1);
    static_assert(std::is_same_v<decltype(random.Range(0, 100)), int>);
    static_assert(std::is_same_v<decltype(random.Range(0.5f, 1.0f)), float>);
}

TEST(RandomTest, IntRangeExcludesItsUpperEnd) {
    Random random(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int value = random.Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        // Shifts -1, 0 and 1 to the indexes 0, 1 and 2.
        ++seen[static_cast<std::size_t>(value + 1)];
    }
    for (int count : seen) {
        EXPECT_GT(count, 0);
    }
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -10), 5);
}

TEST(RandomTest, WholeIntRangeStaysInBounds) {
    Random random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 4294967295, which overflows int, so it has to be computed in
        // a wider or unsigned type.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
    Random random(2024);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<std::size_t>(random.Range(0, 6))];
    }
    for (int count : counts) {
        // Expects 10000 of each value, give or take 1000; chance alone would usually stray by only
        // about 90.
        EXPECT_NEAR(count, draws / 6, draws / 60);
    }
}

TEST(RandomTest, FloatRangeReachesBothEndsExactly) {
    Random probeLow(SeedOfLowestDraw);
    // Checks the seeds themselves first, so a changed generator fails here and not in the range
    // checks that rely on them. The shift by 8 leaves the top 24 bits, whose largest value is
    // 0xFFFFFF.
    ASSERT_EQ(probeLow.NextUInt() >> 8, 0u);
    Random probeHigh(SeedOfHighestDraw);
    ASSERT_EQ(probeHigh.NextUInt() >> 8, 0xFFFFFFu);

    // 1.1 + (3.3 - 1.1) rounds below 3.3 in float, so the upper end needs care.
    Random low(SeedOfLowestDraw);
    EXPECT_EQ(low.Range(1.1f, 3.3f), 1.1f);
    Random high(SeedOfHighestDraw);
    EXPECT_EQ(high.Range(1.1f, 3.3f), 3.3f);
    Random unitLow(SeedOfLowestDraw);
    EXPECT_EQ(unitLow.Value(), 0.0f);
    Random unitHigh(SeedOfHighestDraw);
    EXPECT_EQ(unitHigh.Value(), 1.0f);
}

TEST(RandomTest, FloatRangeStaysBetweenItsEnds) {
    Random random(5);
    double sum = 0.0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Range(0.1f, 0.3f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.3f);
        // Unlike the int range, which returns its first argument when reversed, the float range
        // accepts its ends in either order.
        const float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
        sum += random.Value();
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.02);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, ChanceIsOneDrawOfAPercentage) {
    Random chance(77);
    Random range(77);
    for (int i = 0; i < 200; ++i) {
        // Draws 0 to 30 count as a hit, 31 values out of 100. If Chance took a second draw, the
        // two generators would drift apart and soon disagree.
        ASSERT_EQ(chance.Chance(31), range.Range(0, 100) < 31);
    }
    Random random(8);
    for (int i = 0; i < 500; ++i) {
        // A draw lies between 0 and 99, so none is below 0 and all are below 100.
        ASSERT_FALSE(random.Chance(0));
        ASSERT_TRUE(random.Chance(100));
    }
}

TEST(RandomTest, SharedIsOneInstance) {
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
}
