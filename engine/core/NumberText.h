#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers as fixed ASCII text, independent of the locale. Parsing trims surrounding white space and
// must consume the whole remaining text; a single leading '+' is accepted. Floating-point parsing
// rejects "inf" and "nan": values read from data must be finite.
class NumberText {
public:
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<long long> ParseInt64(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    // Shortest text that reads back to the same value.
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    static std::string FormatInt64(long long value);

    // At least minDigits digits, zero-padded; the sign is not counted: PadNumber(-2, 3) is "-002".
    static std::string PadNumber(long long value, int minDigits);

    // Game counters never wrap: the sum is taken in 64 bits and clamped to the int range.
    static int SaturatingAdd(int a, long long b);
    static int ClampToInt(long long value);
    // Truncated toward zero and clamped to the int range; NaN gives 0. A float beyond the int range
    // cannot be converted directly without undefined behaviour.
    static int TruncateToInt(double value);

    // ASCII white space at both ends removed.
    static std::string_view Trim(std::string_view text);
};

} // namespace engine
