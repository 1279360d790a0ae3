/*
 * Checks how launches are dated by the local clock. Adding the component reads the stored first
 * and last launch, fixes the offsets and writes the records back, while Prefs carry the texts over
 * to the next launch. A text that is no date counts as missing, and a clock behind the last launch
 * is replaced by that launch's time.
 */
#include "game/data/DateTimeRecordManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/support/GameFixture.h"

using engine::Prefs;

class DateTimeRecordManagerTest : public GameFixture {
protected:
    // The returned component belongs to the engine started here. The next Launch stops that
    // engine, so an earlier reference must not be used after it.
    DateTimeRecordManager& Launch(const char* now) {
        SetNow(now);
        StopEngine();
        engine::Engine& engine = StartEngine();
        return *engine.GetScene().CreateObject("Records")->AddComponent<DateTimeRecordManager>();
    }
};

TEST_F(DateTimeRecordManagerTest, FirstLaunchWritesBothRecordsWithTheSameText) {
    DateTimeRecordManager& records = Launch("2026-12-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("FirstLoginDateTime"), "2026-12-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), "2026-12-01 10:00:00");
    EXPECT_EQ(records.GetOffsetFirstTime(), 0);
    EXPECT_EQ(records.GetOffsetFirstTimeHour(), 0);
    EXPECT_EQ(DateTimeRecordManager::Instance(), &records);
}

TEST_F(DateTimeRecordManagerTest, OffsetsAreWholeDaysAndHoursSinceTheFirstLaunch) {
    Launch("2026-12-01 10:00:00");
    DateTimeRecordManager& later = Launch("2026-12-02 16:30:00");
    // 30 h 30 min have passed: one whole day, or 30 whole hours, with the rest cut off.
    EXPECT_EQ(later.GetOffsetFirstTime(), 1);
    EXPECT_EQ(later.GetOffsetFirstTimeHour(), 30);
    // The launch before this one, although Prefs already hold the new time.
    EXPECT_EQ(later.LastTime().Format(), "2026-12-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("FirstLoginDateTime"), "2026-12-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), "2026-12-02 16:30:00");
}

TEST_F(DateTimeRecordManagerTest, OffsetsAreFixedAtLaunch) {
    Launch("2026-12-01 10:00:00");
    DateTimeRecordManager& records = Launch("2026-12-01 15:59:00");
    // The launch came 5 h 59 min after the first. Two more minutes would make six hours, but the
    // offset is not worked out again.
    RunGameSeconds(120);
    EXPECT_EQ(records.GetOffsetFirstTimeHour(), 5);
}

TEST_F(DateTimeRecordManagerTest, UnparseableStoredDateIsTreatedAsAbsent) {
    // One text is a date in another format and the other no date at all; both give way to the
    // current time.
    Prefs::SetString("FirstLoginDateTime", "01/12/2026 10h");
    Prefs::SetString("LastLoginDateTime", "garbage");
    DateTimeRecordManager& records = Launch("2026-12-05 08:00:00");
    EXPECT_EQ(Prefs::GetString("FirstLoginDateTime"), "2026-12-05 08:00:00");
    EXPECT_EQ(records.LastTime().Format(), "2026-12-05 08:00:00");
    EXPECT_EQ(records.GetOffsetFirstTimeHour(), 0);
}

TEST_F(DateTimeRecordManagerTest, AClockSetBackGrantsNothingUntilItPassesTheLastLaunch) {
    Launch("2026-12-01 10:00:00");
    Launch("2026-12-05 10:00:00");
    engine::Log::ClearRecent();
    DateTimeRecordManager& behind = Launch("2026-12-03 09:00:00");
    EXPECT_TRUE(behind.ClockWentBack());
    // The last launch stands in for the earlier clock, so the offsets are counted to 5 December
    // 10:00: 4 days, or 96 hours.
    EXPECT_EQ(behind.NowTime().Format(), "2026-12-05 10:00:00");
    EXPECT_EQ(behind.GetOffsetFirstTime(), 4);
    EXPECT_EQ(behind.GetOffsetFirstTimeHour(), 96);
    // Writing the earlier time here would make the clock seem right again at the next launch.
    EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), "2026-12-05 10:00:00");
    EXPECT_NE(
        engine::Log::Recent().find("the local clock (2026-12-03 09:00:00) is earlier than the last launch "
                                   "(2026-12-05 10:00:00)"),
        std::string::npos)
        << engine::Log::Recent();

    DateTimeRecordManager& past = Launch("2026-12-06 10:00:00");
    EXPECT_FALSE(past.ClockWentBack());
    EXPECT_EQ(past.GetOffsetFirstTime(), 5);
    // The launch with the wrong clock left no trace: the last time is still that of 5 December.
    EXPECT_EQ(past.LastTime().Format(), "2026-12-05 10:00:00");
    EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), "2026-12-06 10:00:00");
}
