#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

// Local wall-clock time (no time zone) as 100-nanosecond ticks since 0001-01-01 00:00 of the proleptic
// Gregorian calendar, years 1 to 9999. Every value is within that range: arithmetic saturates at its ends.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;

    // Validated parts: nullopt for a month, day, hour, minute or second out of range.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // Ticks outside [0, MaxTicks] are clamped to the nearest end.
    static DateTime FromTicks(std::int64_t ticks);

    static bool IsLeapYear(int year);
    // 0 for a month outside 1-12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    // Midnight of the same day.
    DateTime Date() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;

    constexpr auto operator<=>(const DateTime&) const = default;
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a._ticks - b._ticks); }

    // "yyyy-MM-dd HH:mm:ss"; Parse accepts exactly that form with valid values, nothing else.
    std::string Format() const;
    static std::optional<DateTime> Parse(std::string_view text);

    // Day record "yyyy,M,d": year, month and day joined by commas, without padding. Parsing gives midnight.
    std::string FormatDayRecord() const;
    static std::optional<DateTime> ParseDayRecord(std::string_view text);

    // Ticks as decimal text; parsing rejects values outside the calendar range.
    std::string FormatTicks() const;
    static std::optional<DateTime> ParseTicks(std::string_view text);

private:
    struct CivilDate {
        int year;
        int month;
        int day;
    };

    constexpr explicit DateTime(std::int64_t ticks) : _ticks(ticks) {}
    DateTime AddTicks(std::int64_t ticks) const;
    CivilDate Civil() const;

    std::int64_t _ticks = 0;
};

} // namespace engine
