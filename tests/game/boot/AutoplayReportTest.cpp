#include <gtest/gtest.h>

#include "game/boot/AutoplayReport.h"

namespace {

using Outcome = AutoplayReport::Outcome;

TEST(AutoplayReportTest, ALineGivesTheLevelItsResultAndItsCounts) {
    EXPECT_EQ(AutoplayReport::Line({1, Outcome::Success, "", 3, 1, 5, 41.25}),
              "level 1: success, kills 3, headshots 1, throws 5, 41.2 s");
    EXPECT_EQ(AutoplayReport::Line({4, Outcome::Fail, "", 2, 0, 9, 30}),
              "level 4: fail, kills 2, headshots 0, throws 9, 30.0 s");
}

TEST(AutoplayReportTest, ALevelWhoseBoxGavePiecesCountsThem) {
    EXPECT_EQ(AutoplayReport::Line({2, Outcome::Success, "", 4, 1, 6, 52.5, 2}),
              "level 2: success, kills 4, headshots 1, throws 6, pieces 2, 52.5 s");
}

TEST(AutoplayReportTest, AStuckLevelNamesItsReason) {
    EXPECT_EQ(AutoplayReport::Line({2, Outcome::Stuck, "waiting for the boss box", 4, 2, 7, 61.04}),
              "level 2: stuck (waiting for the boss box), kills 4, headshots 2, throws 7, 61.0 s");
}

TEST(AutoplayReportTest, TheSummaryAddsUpEveryLevel) {
    AutoplayReport report;
    report.Add({1, Outcome::Success, "", 3, 1, 5, 40});
    report.Add({2, Outcome::Fail, "", 1, 1, 4, 20.5});
    report.Add({2, Outcome::Stuck, "waiting for the boss box", 4, 0, 8, 60});
    EXPECT_EQ(report.Count(Outcome::Fail), 1);
    EXPECT_EQ(
        report.Summary(),
        "summary: 3 levels, 1 won, 1 lost, 1 stuck, kills 8, headshots 2, throws 17, 120.5 s of game time");
    AutoplayReport one;
    one.Add({1, Outcome::Success, "", 3, 3, 3, 9.5});
    EXPECT_EQ(one.Summary(),
              "summary: 1 level, 1 won, 0 lost, 0 stuck, kills 3, headshots 3, throws 3, 9.5 s of game time");
}

} // namespace
