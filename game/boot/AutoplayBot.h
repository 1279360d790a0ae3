#pragma once

#include <cstdint>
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
class PlayerControl;

// Plays battles as a person would (--autoplay): taps the start button on the start screen, throws at the
// enemies through the pointer (BotThrower), and after each level presses the battle screen's buttons (the
// success banner's next-level button after a win; after a loss the failure panel's continue offer, once per
// level while an advertisement is ready, otherwise its restart button). It prints
// one line per level (level, result, kills, headshots, throws, hits taken, pieces won, game seconds) and,
// once the levels asked for are played, a summary, and ends the run. When a boss dies it taps its box open,
// watches the reward box and taps to take the reward once it can (it never doubles). A level that cannot be
// finished (the boss box or the reward box does not end it, or 5 minutes of game time pass) is reported as
// stuck with the reason, and ends the run too.
class AutoplayBot {
public:
    static constexpr double LevelTimeLimit = 300;
    // A dead boss's box and its reward box have this long to end the level before it counts as stuck.
    static constexpr double BossBoxWait = 30;
    // The success banner's next-level button or the failure panel's restart button has this long to show
    // before the run counts as stuck between levels.
    static constexpr double PanelButtonWait = 15;
    // A person takes in the result (the banner, the failure panel) before pressing on.
    static constexpr double ResultGlance = 1.5;
    // A start button that does not answer within this time is bypassed.
    static constexpr double StartTapTimeout = 3.0;
    static constexpr const char* StartButtonPath = "StartView/StartBtn";
    static constexpr const char* NextButtonPath = "PlayView/Controls/SuccessBtn/NextBtn";
    static constexpr const char* RestartButtonPath = "PlayView/SettlementView/Panel/RestartBtn";
    static constexpr const char* ContinueButtonPath = "PlayView/SettlementView/Panel/ContinueBtn";
    // Covers the continue button while no advertisement is ready.
    static constexpr const char* ContinueMaskPath = "PlayView/SettlementView/Panel/ContinueBtn/Mask";

    // Seeds the bot's own random source (its hand and its reactions) when the run gives no seed.
    static constexpr std::uint64_t DefaultSeed = 1;

    // levels: how many levels to play; none plays on until the run ends otherwise. seed: the bot's own
    // random source, apart from the game's, so that its play repeats with the seed.
    AutoplayBot(std::optional<int> levels, std::ostream& out, std::uint64_t seed = DefaultSeed);

    // Runs the bot in the engine's input stage, before the interface reads the pointer: attach it before the
    // scene's canvas is made.
    static std::shared_ptr<AutoplayBot> Attach(engine::Engine& engine, std::optional<int> levels,
                                               std::ostream& out, std::uint64_t seed = DefaultSeed);

    // One frame of decisions.
    void Step();

    bool IsFinished() const { return _phase == Phase::Finished; }
    const AutoplayReport& Report() const { return _report; }

private:
    enum class Phase { WaitingForStartScreen, EnteringBattle, Playing, BetweenLevels, Finished };

    void WaitForStartScreen(double now);
    void EnterBattle(double now);
    void Play(double now);
    void WaitBetweenLevels(double now);
    void BeginLevel(double now);
    void EndLevel(AutoplayReport::Outcome outcome, std::string reason, double now);
    // After a win the success banner's next-level button, after a loss the continue offer or the restart
    // button, pressed once it shows.
    void PressPanelButton(double now);
    // Takes the continue offer if this level has not had it yet and an advertisement is ready.
    bool TakeContinueOffer();
    // Presses the pointer on the centre of the interface element at path, to be released next frame;
    // false while there is no such element on screen.
    bool PressElement(const char* path);
    // True when the level a tap began has started (its count begins).
    bool FollowTap(double now);
    void CollectBossReward(double now);
    // Counts the hits the player took since the last frame: every fall of its hit points.
    void WatchPlayersHitPoints(const PlayerControl& player);
    // A press at a point of the world, released at the next step.
    void TapWorld(engine::Vec3 world);
    // A tap is a press and a release in the next frame, whatever the press led to.
    bool ReleasePendingTap();
    void Finish();
    std::string StuckReason() const;
    void Print(const std::string& line);

    std::optional<int> _levels;
    std::ostream* _out;
    AutoplayReport _report;
    BotThrower _thrower;
    Phase _phase = Phase::WaitingForStartScreen;
    double _phaseDeadline = 0;
    // Between levels: the panel's buttons are not pressed before this.
    double _pressAfter = 0;
    bool _tapReleasePending = false;
    int _level = 0;
    int _killsAtStart = 0;
    int _headshotsAtStart = 0;
    double _levelStart = 0;
    double _bossDeadSince = -1;
    int _piecesWon = 0;
    int _hitsTaken = 0;
    int _hpLost = 0;
    // The player's hit points at the last frame; none before the first.
    std::optional<int> _playerHp;
    bool _lastLevelWon = false;
    // The level whose continue offer the bot took; it takes it once per level.
    int _continuedLevel = 0;
};
