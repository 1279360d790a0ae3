/*
 * Checks the exact text that the autoplay report produces, both the line for one attempt and the
 * summary over several, from hand-filled records with no engine or game running. Records are
 * filled by position (level, outcome, reason, kills, headshots, throws, seconds, then pieces), so
 * reordering those fields breaks these tests.
 */
#include <gtest/gtest.h>

#include "game/boot/AutoplayReport.h"

namespace {

using Outcome = AutoplayReport::Outcome;

TEST(AutoplayReportTest, ALineGivesTheLevelItsResultAndItsCounts) {
    // Time is printed to one decimal: 41.25 is exactly halfway in binary and comes out as 41.2,
    // not 41.3. An empty reason leaves out the parentheses, and zero pieces or hits leave out
    // their part.
    EXPECT_EQ(AutoplayReport::Line({1, Outcome::Success, "", 3, 1, 5, 41.25}),
              "level 1: success, kills 3, headshots 1, throws 5, 41.2 s");
    EXPECT_EQ(AutoplayReport::Line({4, Outcome::Fail, "", 2, 0, 9, 30}),
              "level 4: fail, kills 2, headshots 0, throws 9, 30.0 s");
}

TEST(AutoplayReportTest, ALevelWhoseBoxGavePiecesCountsThem) {
    EXPECT_EQ(AutoplayReport::Line({2, Outcome::Success, "", 4, 1, 6, 52.5, 2}),
              "level 2: success, kills 4, headshots 1, throws 6, pieces 2, 52.5 s");
}

TEST(AutoplayReportTest, ALevelWhereThePlayerWasHurtCountsTheHitsAndTheirCost) {
    AutoplayReport::Level level{3, Outcome::Fail, "killed by Archer's arrow", 2, 1, 6, 33.3, 1};
    // Hits and their cost are set by name after the positional values; one hit reads "1 time",
    // more read "times".
    level.hitsTaken = 1;
    level.hpLost = 300;
    EXPECT_EQ(AutoplayReport::Line(level), "level 3: fail (killed by Archer's arrow), kills 2, headshots 1, "
                                           "throws 6, hit 1 time (-300 hp), pieces 1, 33.3 s");
    level.hitsTaken = 4;
    level.hpLost = 250;
    EXPECT_NE(AutoplayReport::Line(level).find(", hit 4 times (-250 hp), "), std::string::npos);
}

TEST(AutoplayReportTest, AStuckLevelNamesItsReason) {
    EXPECT_EQ(AutoplayReport::Line({2, Outcome::Stuck, "waiting for the boss box", 4, 2, 7, 61.04}),
              "level 2: stuck (waiting for the boss box), kills 4, headshots 2, throws 7, 61.0 s");
}

TEST(AutoplayReportTest, TheSummaryAddsUpEveryLevel) {
    AutoplayReport report;
    report.Add({1, Outcome::Success, "", 3, 1, 5, 40});
    report.Add({2, Outcome::Fail, "", 1, 1, 4, 20.5});
    // Level 2 appears twice and counts twice: the summary counts attempts, not distinct levels.
    report.Add({2, Outcome::Stuck, "waiting for the boss box", 4, 0, 8, 60});
    EXPECT_EQ(report.Count(Outcome::Fail), 1);
    EXPECT_EQ(
        report.Summary(),
        "summary: 3 levels, 1 won, 1 lost, 1 stuck, kills 8, headshots 2, throws 17, 120.5 s of game time");
    AutoplayReport::Level hurt{3, Outcome::Fail, "", 0, 0, 2, 10};
    hurt.hitsTaken = 2;
    hurt.hpLost = 150;
    report.Add(hurt);
    // Changing the same record after adding it must not alter the earlier entry: hits total 2 + 1
    // = 3 and cost 150 + 90 = 240.
    hurt.hitsTaken = 1;
    hurt.hpLost = 90;
    report.Add(hurt);
    EXPECT_EQ(report.Summary(), "summary: 5 levels, 1 won, 3 lost, 1 stuck, kills 8, headshots 2, throws 21, "
                                "hit 3 times (-240 hp), 140.5 s of game time");
    AutoplayReport one;
    one.Add({1, Outcome::Success, "", 3, 3, 3, 9.5});
    // A single entry reads "1 level", while zero lost and stuck counts are still printed, unlike
    // zero hits.
    EXPECT_EQ(one.Summary(),
              "summary: 1 level, 1 won, 0 lost, 0 stuck, kills 3, headshots 3, throws 3, 9.5 s of game time");
}

} // namespace
