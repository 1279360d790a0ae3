/*
 * Converts between numbers and text and does clamped int arithmetic, on the standard from_chars
 * and to_chars so the locale plays no part. The four parse functions share ParseWhole, which trims
 * through PrepareNumber and answers nullopt for any failure. The format functions share
 * FormatShortest, which PadNumber also uses for its digits. Nothing here keeps state between
 * calls.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// from_chars rejects a leading '+', which hand-edited data and command lines may carry.
std::string_view PrepareNumber(std::string_view text) {
    text = NumberText::Trim(text);
    // The '+' stays when another sign follows, so "+-5" fails to parse instead of turning into -5.
    // A lone "+" also stays and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename T> std::optional<T> ParseWhole(std::string_view text) {
    text = PrepareNumber(text);
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12abc" reads 12 without an error but stops at 'a', while a number
    // too large for T sets ec. The latter is refused, not clamped.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

template <typename T> std::string FormatShortest(T value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

} // namespace

std::optional<int> NumberText::ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}
std::optional<long long> NumberText::ParseInt64(std::string_view text) {
    return ParseWhole<long long>(text);
}
std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}
std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::string NumberText::FormatFloat(float value) {
    return FormatShortest(value);
}
std::string NumberText::FormatDouble(double value) {
    return FormatShortest(value);
}
std::string NumberText::FormatInt64(long long value) {
    return FormatShortest(value);
}

std::string NumberText::PadNumber(long long value, int minDigits) {
    // The magnitude is taken unsigned so that LLONG_MIN has one too.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = FormatShortest(magnitude);
    // Compared as signed, so a zero or negative minDigits adds nothing. For value -7 and minDigits
    // 4, "7" gains three zeros and the result is "-0007".
    if (static_cast<long long>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

int NumberText::SaturatingAdd(int a, long long b) {
    // Compared before adding, so even a b near the 64-bit limits cannot overflow.
    if (b > static_cast<long long>(INT_MAX) - a) {
        return INT_MAX;
    }
    if (b < static_cast<long long>(INT_MIN) - a) {
        return INT_MIN;
    }
    return static_cast<int>(a + b);
}

int NumberText::ClampToInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int NumberText::TruncateToInt(double value) {
    // Every ordered comparison with NaN is false, so without this test it would reach the cast
    // below.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The result views the caller's characters and is valid only as long as they are; all-blank text
// gives an empty view.
std::string_view NumberText::Trim(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace engine
