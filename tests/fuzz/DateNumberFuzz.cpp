// Dates and numbers as the store and the command line read them: anything a parser accepts is written back
// as text that parses to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/NumberText.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using engine::DateTime;
using engine::NumberText;

// Offers the same text to three independent parsers. Text that a parser refuses is skipped, so
// these checks constrain accepted input only.
void DatesRoundTrip(std::string_view text) {
    if (auto parsed = DateTime::Parse(text)) {
        FuzzCheck(DateTime::Parse(parsed->Format()) == parsed, "a parsed date does not read back");
        // Stricter than the check above: two spellings of one date would both read back equal, but
        // only one can match the formatted text.
        FuzzCheck(parsed->Format() == text, "Parse accepted something other than its one form");
    }
    if (auto day = DateTime::ParseDayRecord(text)) {
        FuzzCheck(DateTime::ParseDayRecord(day->FormatDayRecord()) == day, "a parsed day does not read back");
        // Date() must leave the value unchanged, so a day record carries no time of day.
        FuzzCheck(day->Date() == *day, "a day record parsed to a time after midnight");
    }
    if (auto ticks = DateTime::ParseTicks(text)) {
        FuzzCheck(DateTime::ParseTicks(ticks->FormatTicks()) == ticks, "parsed ticks do not read back");
        FuzzCheck(ticks->Ticks() >= 0 && ticks->Ticks() <= DateTime::MaxTicks, "ticks outside the calendar");
    }
}

// Compares bytes because == calls 0.0 and -0.0 equal, which would hide a lost sign.
template <typename T> bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void NumbersRoundTrip(std::string_view text) {
    if (auto value = NumberText::ParseInt(text)) {
        // The int widens to 64 bits for formatting, then must fit the narrower parser again.
        FuzzCheck(NumberText::ParseInt(NumberText::FormatInt64(*value)) == value,
                  "an int does not read back");
    }
    if (auto value = NumberText::ParseInt64(text)) {
        FuzzCheck(NumberText::ParseInt64(NumberText::FormatInt64(*value)) == value,
                  "a 64-bit int does not read back");
    }
    // Infinities and NaN are left out of the round trip; only finite values have to come back bit
    // for bit.
    if (auto value = NumberText::ParseFloat(text); value && std::isfinite(*value)) {
        auto again = NumberText::ParseFloat(NumberText::FormatFloat(*value));
        FuzzCheck(again && SameBits(*again, *value), "a float does not read back");
    }
    if (auto value = NumberText::ParseDouble(text); value && std::isfinite(*value)) {
        auto again = NumberText::ParseDouble(NumberText::FormatDouble(*value));
        FuzzCheck(again && SameBits(*again, *value), "a double does not read back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its own length, since the fuzzer's bytes have no terminating zero and may
    // contain zeros.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DatesRoundTrip(text);
    NumbersRoundTrip(text);
    (void)NumberText::Trim(text);
    return 0;
}
