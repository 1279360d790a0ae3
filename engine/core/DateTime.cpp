/*
 * Converts between a single tick count and calendar parts, and reads and writes three text forms.
 * DaysFromCivil turns a date into a day number and Civil reverses it; the time of day is the
 * remainder within a day. Text goes through FromParts or a range check before it becomes a value,
 * and arithmetic goes through AddTicks, which saturates, so results stay between 0 and MaxTicks.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/NumberText.h"

namespace engine {

namespace {

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
// Length of the whole calendar in days, 3652059: the last day has index 3652058, plus one.
constexpr std::int64_t MaxDays = DateTime::MaxTicks / TicksPerDay + 1;

// Calendar arithmetic on days counted from 0000-03-01, so that the leap day ends each 400-year era
// (the well-known civil-date algorithm). 0001-01-01 is day 306 of that count.
constexpr std::int64_t EpochShift = 306;
// 400 * 365 days plus 97 leap days.
constexpr std::int64_t DaysPerEra = 146097;

// Years start in March here, so January and February count as months 10 and 11 of the year before.
// The 153 formula gives the days before a month: 0 for March, 31 for April. For 0001-01-01, y is 0
// and the month term is (153 * 10 + 2) / 5 = 306, so the result is 306 - 306 = 0. The divisions
// truncate, which is right only because the year is at least 1 and y is never negative.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DaysPerEra + dayOfEra - EpochShift;
}

// Reads exactly `count` ASCII digits at `pos`.
std::optional<int> FixedDigits(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    // There is no bounds check here: Parse has already matched the length of the text to its
    // pattern.
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < MinYear || year > MaxYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    const std::int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
                               minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    return DateTime(ticks);
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks));
}

bool DateTime::IsLeapYear(int year) {
    // 2000 is a leap year and 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Reverses DaysFromCivil. Day 0 shifts to 306: year of era 0, month from March (5 * 306 + 2) / 153
// = 10, day 306 - 306 + 1 = 1, which is January of year 0 + 1.
DateTime::CivilDate DateTime::Civil() const {
    const std::int64_t shifted = _ticks / TicksPerDay + EpochShift;
    const std::int64_t era = shifted / DaysPerEra;
    const std::int64_t dayOfEra = shifted - era * DaysPerEra;
    // Takes out the leap days before dividing by 365. The last term matters only on the final day
    // of an era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const {
    return Civil().year;
}
int DateTime::Month() const {
    return Civil().month;
}
int DateTime::Day() const {
    return Civil().day;
}
int DateTime::Hour() const {
    // The remainder is taken first, then the division: ticks within the day, then whole hours.
    return static_cast<int>(_ticks % TicksPerDay / TimeSpan::TicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks % TimeSpan::TicksPerHour / TimeSpan::TicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks % TimeSpan::TicksPerMinute / TimeSpan::TicksPerSecond);
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 gives 1, Monday, and day 6 gives 0, Sunday.
    return static_cast<int>((_ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both operands lie within +-MaxTicks here, so the sum cannot overflow before it is clamped.
    return FromTicks(_ticks + std::clamp<std::int64_t>(ticks, -MaxTicks, MaxTicks));
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would pass through the clamp below and has no integer value, so the time is returned
    // unchanged.
    if (std::isnan(seconds)) {
        return *this;
    }
    // Clamped as a double first: converting an out-of-range double to an integer is undefined.
    const double ticks = std::clamp(seconds * static_cast<double>(TimeSpan::TicksPerSecond),
                                    -static_cast<double>(MaxTicks), static_cast<double>(MaxTicks));
    // MaxTicks has no exact double and rounds up by one tick, so the integer clamps in AddTicks
    // are still needed at the upper end.
    return AddTicks(std::llround(ticks));
}

DateTime DateTime::AddDays(int days) const {
    // Days are limited before the multiplication, since a large int times TicksPerDay would
    // overflow 64 bits. The limit still spans the whole calendar.
    return AddTicks(std::clamp<std::int64_t>(days, -MaxDays, MaxDays) * TicksPerDay);
}

std::string DateTime::Format() const {
    const CivilDate date = Civil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day, Hour(),
                       Minute(), Second());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    static constexpr std::string_view Shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != Shape.size()) {
        return std::nullopt;
    }
    // Checks only the separators; a 'd' marks a digit position, which FixedDigits checks below.
    for (std::size_t i = 0; i < Shape.size(); ++i) {
        if (Shape[i] != 'd' && text[i] != Shape[i]) {
            return std::nullopt;
        }
    }
    const auto year = FixedDigits(text, 0, 4);
    const auto month = FixedDigits(text, 5, 2);
    const auto day = FixedDigits(text, 8, 2);
    const auto hour = FixedDigits(text, 11, 2);
    const auto minute = FixedDigits(text, 14, 2);
    const auto second = FixedDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    return FromParts(*year, *month, *day, *hour, *minute, *second);
}

std::string DateTime::FormatDayRecord() const {
    const CivilDate date = Civil();
    return fmt::format("{},{},{}", date.year, date.month, date.day);
}

std::optional<DateTime> DateTime::ParseDayRecord(std::string_view text) {
    const std::size_t first = text.find(',');
    // Without a first comma this stays npos, so the next test covers both commas. For "2024,3,5"
    // the commas are at 4 and 6, and the pieces are "2024", "3" and "5".
    const std::size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos || text.find(',', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto year = NumberText::ParseInt(text.substr(0, first));
    const auto month = NumberText::ParseInt(text.substr(first + 1, second - first - 1));
    const auto day = NumberText::ParseInt(text.substr(second + 1));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return FromParts(*year, *month, *day);
}

std::string DateTime::FormatTicks() const {
    return NumberText::FormatInt64(_ticks);
}

std::optional<DateTime> DateTime::ParseTicks(std::string_view text) {
    const auto ticks = NumberText::ParseInt64(text);
    // Rejected, not clamped as in FromTicks, so bad text does not turn into the first or last
    // moment of the calendar.
    if (!ticks || *ticks < 0 || *ticks > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(*ticks);
}

} // namespace engine
