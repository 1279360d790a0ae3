#include "game/data/DateTimeRecordManager.h"
#include "engine/core/Engine.h"
#include "game/support/GameFixture.h"

using engine::Prefs;

class DateTimeRecordManagerTest : public GameFixture {
protected:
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
    EXPECT_EQ(later.GetOffsetFirstTime(), 1);
    EXPECT_EQ(later.GetOffsetFirstTimeHour(), 30);
    EXPECT_EQ(later.LastTime().Format(), "2026-12-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("FirstLoginDateTime"), "2026-12-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), "2026-12-02 16:30:00");
}

TEST_F(DateTimeRecordManagerTest, OffsetsAreFixedAtLaunch) {
    Launch("2026-12-01 10:00:00");
    DateTimeRecordManager& records = Launch("2026-12-01 15:59:00");
    RunGameSeconds(120);
    EXPECT_EQ(records.GetOffsetFirstTimeHour(), 5);
}

TEST_F(DateTimeRecordManagerTest, UnparseableStoredDateIsTreatedAsAbsent) {
    Prefs::SetString("FirstLoginDateTime", "01/12/2026 10h");
    Prefs::SetString("LastLoginDateTime", "garbage");
    DateTimeRecordManager& records = Launch("2026-12-05 08:00:00");
    EXPECT_EQ(Prefs::GetString("FirstLoginDateTime"), "2026-12-05 08:00:00");
    EXPECT_EQ(records.LastTime().Format(), "2026-12-05 08:00:00");
    EXPECT_EQ(records.GetOffsetFirstTimeHour(), 0);
}
