/*
 * Turns the records of level attempts into text: Line words a single attempt, and Summary adds up
 * the stored ones. Both use Hurt, so hits read the same in either. Parts with nothing to tell
 * (reason, hits, pieces) drop out together with their separators.
 */
#include "game/boot/AutoplayReport.h"

#include <algorithm>

#include <fmt/format.h>

namespace {

const char* NameOf(AutoplayReport::Outcome outcome) {
    switch (outcome) {
    case AutoplayReport::Outcome::Success:
        return "success";
    case AutoplayReport::Outcome::Fail:
        return "fail";
    case AutoplayReport::Outcome::Stuck:
        return "stuck";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new outcome lacks a name.
    return "?";
}

// "hit 2 times (-160 hp), ", or nothing for a player never hurt.
std::string Hurt(const AutoplayReport::Level& level) {
    if (level.hitsTaken == 0) {
        return "";
    }
    return fmt::format("hit {} {} (-{} hp), ", level.hitsTaken, level.hitsTaken == 1 ? "time" : "times",
                       level.hpLost);
}

} // namespace

int AutoplayReport::Count(Outcome outcome) const {
    return static_cast<int>(std::count_if(_levels.begin(), _levels.end(),
                                          [outcome](const Level& l) { return l.outcome == outcome; }));
}

std::string AutoplayReport::Line(const Level& level) {
    std::string result = NameOf(level.outcome);
    if (!level.reason.empty()) {
        result += " (" + level.reason + ")";
    }
    const std::string pieces = level.pieces > 0 ? fmt::format("pieces {}, ", level.pieces) : "";
    return fmt::format("level {}: {}, kills {}, headshots {}, throws {}, {}{}{:.1f} s", level.level, result,
                       level.kills, level.headshots, level.throws, Hurt(level), pieces, level.seconds);
}

std::string AutoplayReport::Summary() const {
    // A Level serves as the accumulator so that Hurt can word the totals too. Its number, outcome
    // and reason stay unused, and pieces are not summed.
    Level total;
    for (const Level& level : _levels) {
        total.kills += level.kills;
        total.headshots += level.headshots;
        total.throws += level.throws;
        total.seconds += level.seconds;
        total.hitsTaken += level.hitsTaken;
        total.hpLost += level.hpLost;
    }
    // Repeats count separately: a level lost once and then won reads as 2 levels, 1 won, 1 lost.
    return fmt::format(
        "summary: {} {}, {} won, {} lost, {} stuck, kills {}, headshots {}, throws {}, {}{:.1f} s of "
        "game time",
        _levels.size(), _levels.size() == 1 ? "level" : "levels", Count(Outcome::Success),
        Count(Outcome::Fail), Count(Outcome::Stuck), total.kills, total.headshots, total.throws, Hurt(total),
        total.seconds);
}
