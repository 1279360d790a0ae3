#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vector.h"
#include "game/boot/AutoplayReport.h"
#include "game/boot/BotThrower.h"

namespace engine {
class Engine;
}

// Plays battles as a person would (--autoplay): taps the start button on the start screen, throws at the
// enemies through the pointer (BotThrower), and after each level goes on as the battle screen's buttons do
// (the next level after a win, the same level again after a loss). It prints one line per level (level,
// result, kills, headshots, throws, game seconds) and, once the levels asked for are played, a summary, and
// ends the run. When a boss dies it taps its box open, watches the reward box and taps to take the reward
// once it can (it never doubles). A level that cannot be finished (the boss box or the reward box does not
// end it, or 5 minutes of game time pass) is reported as stuck with the reason, and ends the run too.
class AutoplayBot {
public:
    static constexpr double LevelTimeLimit = 300;
    // A dead boss's box and its reward box have this long to end the level before it counts as stuck.
    static constexpr double BossBoxWait = 30;
    static constexpr double NextLevelDelay = 1.0;
    // A start button that does not answer within this time is bypassed.
    static constexpr double StartTapTimeout = 3.0;
    static constexpr const char* StartButtonPath = "StartView/StartBtn";

    // levels: how many levels to play; none plays on until the run ends otherwise.
    AutoplayBot(std::optional<int> levels, std::ostream& out);

    // Runs the bot in the engine's input stage, before the interface reads the pointer: attach it before the
    // scene's canvas is made.
    static std::shared_ptr<AutoplayBot> Attach(engine::Engine& engine, std::optional<int> levels,
                                               std::ostream& out);

    // One frame of decisions.
    void Step();

    bool IsFinished() const { return _phase == Phase::Finished; }
    const AutoplayReport& Report() const { return _report; }

private:
    enum class Phase { WaitingForStartScreen, EnteringBattle, Playing, BetweenLevels, Finished };

    void WaitForStartScreen(double now);
    void EnterBattle(double now);
    void Play(double now);
    void CollectBossReward(double now);
    // A press at a point of the world, released at the next step.
    void TapWorld(engine::Vec3 world);
    bool ReleasePendingTap();
    void WaitBetweenLevels(double now);
    void BeginLevel(double now);
    void EndLevel(AutoplayReport::Outcome outcome, std::string reason, double now);
    // The battle screen's next-level and retry buttons: a fresh character, the level started anew.
    void StartNextAttempt(double now);
    void Finish();
    std::string StuckReason() const;
    void Print(const std::string& line);

    std::optional<int> _levels;
    std::ostream* _out;
    AutoplayReport _report;
    BotThrower _thrower;
    Phase _phase = Phase::WaitingForStartScreen;
    double _phaseDeadline = 0;
    bool _tapReleasePending = false;
    int _level = 0;
    int _killsAtStart = 0;
    int _headshotsAtStart = 0;
    double _levelStart = 0;
    double _bossDeadSince = -1;
    int _piecesWon = 0;
    double _nextAttemptAt = 0;
};
