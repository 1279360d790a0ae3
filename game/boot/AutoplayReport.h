#pragma once

#include <string>
#include <vector>

// What the bot played: one record per level attempt, printed as one line each and summed up at the end.
class AutoplayReport {
public:
    enum class Outcome { Success, Fail, Stuck };

    struct Level {
        int level = 0;
        Outcome outcome = Outcome::Success;
        // Why a stuck level could not be finished, or what killed the player in a lost one.
        std::string reason;
        int kills = 0;
        int headshots = 0;
        int throws = 0;
        double seconds = 0;
        // Weapon pieces won from boss boxes.
        int pieces = 0;
        // The hits that cost the player hit points, and the hit points they cost.
        int hitsTaken = 0;
        int hpLost = 0;
    };

    void Add(Level level) { _levels.push_back(std::move(level)); }
    const std::vector<Level>& Levels() const { return _levels; }
    int Count(Outcome outcome) const;

    // "level 1: success, kills 3, headshots 1, throws 5, 41.2 s", with "hit 2 times (-160 hp), " before the
    // time when the player was hurt and "pieces 2, " when a box gave some; a stuck level names its reason and
    // a lost one what killed the player:
    // "level 2: stuck (waiting for the boss box), ...", "level 3: fail (killed by Archer's arrow), ...".
    static std::string Line(const Level& level);
    // "summary: 2 levels, 1 won, 0 lost, 1 stuck, kills 7, headshots 2, throws 12, 102.5 s of game time",
    // with the hits taken over all levels as in a line.
    std::string Summary() const;

private:
    std::vector<Level> _levels;
};
