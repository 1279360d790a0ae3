/*
 * Pins down DateTime and TimeSpan: calendar arithmetic on a count of ticks, three text forms, and
 * behaviour at the ends of the range. Known tick values anchor the scale first, then a walk over
 * consecutive days checks that the conversion has no gaps, so the later tests can build their
 * dates through At. Bad input is expected to give an empty optional from the factories and
 * parsers, while arithmetic past either end stops at that end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// Uses EXPECT because ASSERT can't be used in a function that returns a value. Invalid parts are
// reported and the test carries on with the default time, which is tick 0.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto value = DateTime::FromParts(year, month, day, hour, minute, second);
    EXPECT_TRUE(value.has_value()) << year << '-' << month << '-' << day;
    return value.value_or(DateTime());
}

} // namespace

// A tick is 100 ns, ten million to the second, counted from the start of year 1. Example: 1970
// begins 719162 days later, and 719162 * 864000000000 = 621355968000000000. Each row is checked in
// both directions, from parts to ticks and back.
TEST(DateTimeTest, TicksMatchKnownValues) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
        int dayOfWeek;
    };
    // Reference ticks and weekdays of the proleptic Gregorian calendar (0 = Sunday).
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},
        {1600, 2, 29, 0, 0, 0, 504645984000000000, 2},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, 4},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 4},
        {2000, 1, 1, 0, 0, 0, 630822816000000000, 6},
        {2000, 2, 29, 12, 30, 15, 630874242150000000, 2},
        {2024, 12, 31, 23, 59, 59, 638712863990000000, 2},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, 5},
    };
    for (const Case& c : cases) {
        const DateTime time = At(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(time.Ticks(), c.ticks) << time.Format();
        const DateTime back = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek) << back.Format();
    }
}

// Walks the calendar a day at a time. The ranges take in 1600 and 2000, which are leap years, and
// 1900 and 2100, which aren't. ASSERT stops at the first wrong day, where EXPECT would report
// thousands.
TEST(DateTimeTest, EveryDayRoundTripsAndFollowsTheDayBefore) {
    // Century and 400-year leap rules, the calendar's ends and the present.
    const int ranges[][2] = {{1, 5}, {1598, 1602}, {1898, 1902}, {1999, 2105}, {9995, 9999}};
    for (const auto& range : ranges) {
        // Starts empty for each range, since the first day of one range doesn't follow the last
        // day of the one before.
        std::optional<DateTime> previous;
        for (int year = range[0]; year <= range[1]; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
                    // The time of day is the same throughout, so the difference from the day
                    // before must be exactly one day of ticks; being off midnight, it also shows
                    // that the time doesn't disturb the date.
                    const DateTime date = At(year, month, day, 13, 7, 9);
                    ASSERT_EQ(date.Year(), year);
                    ASSERT_EQ(date.Month(), month);
                    ASSERT_EQ(date.Day(), day);
                    if (previous) {
                        ASSERT_EQ((date - *previous).Ticks(), TimeSpan::TicksPerDay) << date.Format();
                        ASSERT_EQ(date.DayOfWeek(), (previous->DayOfWeek() + 1) % 7);
                    }
                    previous = date;
                }
            }
        }
    }
}

TEST(DateTimeTest, LeapYearRules) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    // A month that doesn't exist has 0 days, so no day number from 1 up can fit in it.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

TEST(DateTimeTest, FromPartsRejectsOutOfRangeParts) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row has a single part out of range, so no other check can hide a missing one. April 31
    // and the two February 29 rows are within the usual limits of a day and fail only for their
    // month and year.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},  {2024, 4, 31, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second).has_value())
            << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':'
            << c.second;
    }
}

TEST(DateTimeTest, FormatAndParseRoundTrip) {
    // The early years 1 and 987 need zero padding to keep four digits, and the last second of 9999
    // is the latest time the format can show.
    const DateTime times[] = {
        At(2024, 2, 29, 23, 59, 59),  At(2023, 12, 31, 23, 59, 59), At(2024, 1, 1), At(1, 1, 1),
        At(9999, 12, 31, 23, 59, 59), At(987, 6, 5, 4, 3, 2)};
    for (const DateTime& time : times) {
        const std::string text = time.Format();
        // Compares an optional with a value, which is equal only when the optional holds one, so a
        // failed parse fails here too.
        EXPECT_EQ(DateTime::Parse(text), time) << text;
    }
    EXPECT_EQ(At(2024, 2, 29, 7, 5, 3).Format(), "2024-02-29 07:05:03");
    EXPECT_EQ(At(987, 6, 5, 4, 3, 2).Format(), "0987-06-05 04:03:02");
}

// 0.75 would round up to second 10; the expected 09 shows that the fraction is cut off.
TEST(DateTimeTest, FormatDropsFractionsOfASecond) {
    const DateTime time = At(2024, 5, 6, 7, 8, 9).AddSeconds(0.75);
    EXPECT_EQ(time.Format(), "2024-05-06 07:08:09");
}

TEST(DateTimeTest, ParseRejectsEverythingButTheExactFormat) {
    // Covers dates and times that don't exist, missing padding, other separators, outer spaces,
    // and missing or extra parts. "+024" and "-1" keep the full 19 characters, so a length check
    // wouldn't catch them: a sign has to be refused where a digit belongs.
    const char* texts[] = {
        "",
        "2024-02-30 00:00:00",
        "2023-02-29 00:00:00",
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-01-00 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 23:60:00",
        "2024-01-01 23:59:60",
        "0000-01-01 00:00:00",
        "2024-1-01 00:00:00",
        "2024-01-01T00:00:00",
        "2024/01/01 00:00:00",
        " 2024-01-01 00:00:00",
        "2024-01-01 00:00:00 ",
        "2024-01-01 00:00",
        "2024-01-01",
        "+024-01-01 00:00:00",
        "2024-01-01 0a:00:00",
        "2024-01-01 -1:00:00",
        "2024-01-01 00:00:00.5",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeTest, DayRecordIsUnpaddedAndRoundTrips) {
    const DateTime time = At(2024, 3, 5, 18, 30, 0);
    EXPECT_EQ(time.FormatDayRecord(), "2024,3,5");
    // The record holds no time of day, so it reads back as midnight of that day, not as the
    // original time.
    EXPECT_EQ(DateTime::ParseDayRecord("2024,3,5"), time.Date());
    EXPECT_EQ(DateTime::ParseDayRecord("2024,12,31"), At(2024, 12, 31));
    // Reading is more lenient than writing: a padded month is accepted although the record is
    // written without padding.
    EXPECT_EQ(DateTime::ParseDayRecord("2024,02,29"), At(2024, 2, 29));
    for (const char* text : {"", "2024,3", "2024,3,5,1", "2023,2,29", "2024,13,1", "a,b,c", "2024,,5",
                             "2024;3;5", "2024,3,5,"}) {
        EXPECT_FALSE(DateTime::ParseDayRecord(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeTest, TicksTextRoundTripsAndRejectsOutOfRange) {
    // 0.1234567 s is 1234567 ticks, so the fraction must survive down to the last digit, unlike in
    // the formatted text.
    const DateTime time = At(2000, 1, 1).AddSeconds(0.1234567);
    EXPECT_EQ(time.FormatTicks(), "630822816001234567");
    EXPECT_EQ(DateTime::ParseTicks(time.FormatTicks()), time);
    EXPECT_EQ(DateTime::ParseTicks("0"), DateTime());
    // 3155378976000000000 is one second after 9999-12-31 23:59:59, the first tick of year 10000
    // and so just past the range.
    for (const char* text : {"-1", "3155378976000000000", "12x", ""}) {
        EXPECT_FALSE(DateTime::ParseTicks(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeTest, DifferencesInDaysAndHours) {
    const DateTime start = At(2024, 2, 28, 20, 0, 0);
    // 30 hours are 1.25 days, a value a double holds exactly, which is why plain equality works
    // here. The cast to int then gives whole days, 1.
    const TimeSpan span = start.AddSeconds(30 * 3600.0) - start;
    EXPECT_EQ(span.TotalHours(), 30.0);
    EXPECT_EQ(span.TotalDays(), 1.25);
    EXPECT_EQ(static_cast<int>(span.TotalDays()), 1);
    EXPECT_EQ(span.TotalMinutes(), 1800.0);
    EXPECT_EQ(span.TotalSeconds(), 108000.0);
    // Subtracting a later time gives a negative span and isn't clamped to zero: 5400 s are 1.5
    // hours.
    EXPECT_EQ((start - start.AddSeconds(5400)).TotalHours(), -1.5);
    // One second short of a whole day is still day 0 once truncated.
    EXPECT_EQ(static_cast<int>((At(2024, 1, 2) - At(2024, 1, 1, 0, 0, 1)).TotalDays()), 0);
}

// Covers a leap and a common February, both directions over New Year, and the 366 days of 2024 in
// one step.
TEST(DateTimeTest, AddingCrossesMonthAndYearEnds) {
    EXPECT_EQ(At(2024, 2, 28).AddDays(1), At(2024, 2, 29));
    EXPECT_EQ(At(2023, 2, 28).AddDays(1), At(2023, 3, 1));
    EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddSeconds(1), At(2024, 1, 1));
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(-1), At(2023, 12, 31, 23, 59, 59));
    EXPECT_EQ(At(2024, 3, 1).AddDays(-1), At(2024, 2, 29));
    EXPECT_EQ(At(2024, 1, 1).AddDays(366), At(2025, 1, 1));
    EXPECT_EQ(At(2024, 6, 15, 17, 45, 12).Date(), At(2024, 6, 15));
}

// The extreme arguments don't fit the tick count: INT_MAX days come to about 1.9e21 ticks, while a
// 64-bit integer ends near 9.2e18, so the limit has to apply before the multiplication can
// overflow. Likewise 1e300 and infinity can't be converted to an integer. NaN has no direction to
// saturate in and leaves the time unchanged.
TEST(DateTimeTest, ArithmeticSaturatesAtTheCalendarEnds) {
    const DateTime max = DateTime::FromTicks(DateTime::MaxTicks);
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime());
    EXPECT_EQ(DateTime().AddDays(INT_MIN), DateTime());
    EXPECT_EQ(At(2024, 1, 1).AddDays(INT_MAX), max);
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(1e300), max);
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(-INFINITY), DateTime());
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(NAN), At(2024, 1, 1));
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime());
    EXPECT_EQ(DateTime::FromTicks(INT64_MAX), max);
    EXPECT_EQ(max.Format(), "9999-12-31 23:59:59");
}

// The pairs are one second or one day apart, with one crossing a year end, where a later year has
// to outweigh a smaller month and day.
TEST(DateTimeTest, ComparisonFollowsTicks) {
    EXPECT_LT(At(2024, 1, 1), At(2024, 1, 1, 0, 0, 1));
    EXPECT_GT(At(2025, 1, 1), At(2024, 12, 31, 23, 59, 59));
    EXPECT_NE(At(2024, 1, 1), At(2024, 1, 2));
}
