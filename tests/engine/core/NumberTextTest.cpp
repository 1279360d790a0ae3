/*
 * Checks conversions between numbers and text, and the arithmetic that keeps results inside the
 * int range. Parsing takes the whole trimmed text or returns no value, so bad input is never half
 * read or clamped; truncating and adding clamp to the nearest limit instead. Formatting is checked
 * by parsing the text back and expecting the identical value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/NumberText.h"

using engine::NumberText;

TEST(NumberTextTest, ParseIntAcceptsWholeTrimmedNumbers) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // The table pairs each limit with its neighbour: 2147483647 parses, while 2147483648 gives
    // nothing rather than INT_MAX. One leading plus is accepted, but not a second sign after it.
    const Case cases[] = {
        {"42", 42},
        {"  -7\t", -7},
        {"+5", 5},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"+-3", std::nullopt},
        {"++3", std::nullopt},
        {"+", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberTextTest, ParseInt64CoversTickValues) {
    EXPECT_EQ(NumberText::ParseInt64("630822816000000000"), 630822816000000000LL);
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), LLONG_MIN);
    EXPECT_EQ(NumberText::ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(NumberTextTest, ParseFloatRejectsPartialAndNonFiniteText) {
    EXPECT_EQ(NumberText::ParseFloat(" 1.5 "), 1.5f);
    EXPECT_EQ(NumberText::ParseFloat("-0.25"), -0.25f);
    EXPECT_EQ(NumberText::ParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(NumberText::ParseFloat("3"), 3.0f);
    EXPECT_EQ(NumberText::ParseFloat("+2.5"), 2.5f);
    // "1e60" is a valid number but lies above the largest float, about 3.4e38, so it is refused
    // like "inf" instead of turning into infinity.
    for (const char* text : {"", "1.5f", "1,5", "inf", "-inf", "nan", "1e60", "abc", ". "}) {
        EXPECT_EQ(NumberText::ParseFloat(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(NumberText::ParseDouble("0.1"), 0.1);
    // The same rule for double, whose largest value is about 1.8e308.
    EXPECT_EQ(NumberText::ParseDouble("1e400"), std::nullopt);
}

TEST(NumberTextTest, FormatFloatIsShortestRoundTrip) {
    EXPECT_EQ(NumberText::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(NumberText::FormatFloat(2.0f), "2");
    EXPECT_EQ(NumberText::FormatFloat(-1.25f), "-1.25");
    // Includes the largest float and the smallest subnormal one, where too few digits or a range
    // check that is too strict would break the round trip.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            123456.789f,
                            -7.5e-8f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float value : values) {
        const std::string text = NumberText::FormatFloat(value);
        EXPECT_EQ(NumberText::ParseFloat(text), value) << text;
    }
    // In double this sum is not 0.3 but 0.30000000000000004, so rounding the text to fewer digits
    // would fail.
    EXPECT_EQ(NumberText::ParseDouble(NumberText::FormatDouble(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(NumberTextTest, PadNumberCountsDigitsNotSign) {
    struct Case {
        long long value;
        int digits;
        const char* expected;
    };
    // digits is a minimum: -2 with 3 gives "-002", 1000 with 3 stays whole, and zero or less pads
    // nothing. LLONG_MIN is listed because its magnitude does not fit in a long long, so it cannot
    // simply be negated.
    const Case cases[] = {
        {2, 3, "002"},       {1000, 3, "1000"}, {0, 2, "00"}, {-2, 3, "-002"},
        {-1234, 2, "-1234"}, {5, 0, "5"},       {5, -3, "5"}, {LLONG_MIN, 1, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::PadNumber(c.value, c.digits), c.expected) << c.value << " / " << c.digits;
    }
}

TEST(NumberTextTest, TruncateToIntClampsAndTakesNanAsZero) {
    // Converting an out-of-range double or a NaN to int is undefined in C++, so the limits have to
    // be applied before the cast. 2147483647.5 lies above INT_MAX yet truncates to it.
    const std::pair<double, int> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.5, INT_MAX},
        {3e9, INT_MAX},
        {-3e9, INT_MIN},
        {-2147483648.0, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::nan(""), 0},
    };
    for (const auto& [value, want] : cases) {
        EXPECT_EQ(NumberText::TruncateToInt(value), want) << value;
    }
}

TEST(NumberTextTest, SaturatingAddClampsToIntRange) {
    EXPECT_EQ(NumberText::SaturatingAdd(5, -7), -2);
    EXPECT_EQ(NumberText::SaturatingAdd(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(NumberText::SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(NumberText::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(NumberText::SaturatingAdd(-5, LLONG_MAX), INT_MAX);
    EXPECT_EQ(NumberText::SaturatingAdd(5, LLONG_MIN), INT_MIN);
    // The sum is -2147483648 + 4294967295 = 2147483647, exactly INT_MAX. Clamping the second
    // number to int before adding would give -1 instead.
    EXPECT_EQ(NumberText::SaturatingAdd(INT_MIN, static_cast<long long>(INT_MAX) * 2 + 1), INT_MAX);
    EXPECT_EQ(NumberText::ClampToInt(-5000000000LL), INT_MIN);
    EXPECT_EQ(NumberText::ClampToInt(123), 123);
}
