#include "game/boot/AutoplayBot.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenFit.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/roles/PlayerControl.h"
#include "game/screens/StartView.h"
#include "game/services/EnumSceneID.h"
#include "game/services/SceneMgr.h"

namespace {

bool IsStartScreenShown() {
    return StartView::Instance() != nullptr && StartView::Instance()->GetGameObject().ActiveInHierarchy() &&
           GameControl::Instance() != nullptr && !GameControl::Instance()->IsStart();
}

} // namespace

AutoplayBot::AutoplayBot(std::optional<int> levels, std::ostream& out) : _levels(levels), _out(&out) {}

std::shared_ptr<AutoplayBot> AutoplayBot::Attach(engine::Engine& engine, std::optional<int> levels,
                                                 std::ostream& out) {
    auto bot = std::make_shared<AutoplayBot>(levels, out);
    engine.AddStageHandler(engine::FrameStage::Input, [bot] { bot->Step(); });
    return bot;
}

void AutoplayBot::Step() {
    const double now = engine::Clock().Time();
    switch (_phase) {
    case Phase::WaitingForStartScreen:
        WaitForStartScreen(now);
        break;
    case Phase::EnteringBattle:
        EnterBattle(now);
        break;
    case Phase::Playing:
        Play(now);
        break;
    case Phase::BetweenLevels:
        _thrower.LetGo();
        WaitBetweenLevels(now);
        break;
    case Phase::Finished:
        _thrower.LetGo();
        break;
    }
}

// The start button is pressed where a finger would: at its centre on the screen.
void AutoplayBot::WaitForStartScreen(double now) {
    // A bot that comes in while a battle runs takes it over.
    if (GameControl::Instance() != nullptr && GameControl::Instance()->IsStart()) {
        BeginLevel(now);
        return;
    }
    if (!IsStartScreenShown()) {
        return;
    }
    PressElement(StartButtonPath);
    _phase = Phase::EnteringBattle;
    _phaseDeadline = now + StartTapTimeout;
}

bool AutoplayBot::PressElement(const char* path) {
    const std::optional<engine::Vec2> element = engine::ScriptedInput::LocateElement(path);
    if (!element) {
        return false;
    }
    engine::Input::PointerDown(engine::ScreenFit::Current().DesignToScreenPoint(*element));
    _tapReleasePending = true;
    return true;
}

// The release of a pending tap takes its frame; once a level runs, its count begins.
bool AutoplayBot::FollowTap(double now) {
    if (_tapReleasePending) {
        engine::Input::PointerUp(engine::Input::GetPointerScreenPosition());
        _tapReleasePending = false;
        return true;
    }
    if (GameControl::Instance()->IsStart()) {
        BeginLevel(now);
        return true;
    }
    return false;
}

void AutoplayBot::EnterBattle(double now) {
    if (FollowTap(now)) {
        return;
    }
    if (now >= _phaseDeadline) {
        engine::Log::Warning("autoplay: the start button did not answer; entering battle directly");
        SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
        _phaseDeadline = now + StartTapTimeout;
    }
}

void AutoplayBot::BeginLevel(double now) {
    const DataManager& data = DataManager::Instance();
    _level = data.Level();
    _killsAtStart = data.EnemyCountDefeat();
    _headshotsAtStart = data.EnemyCountHeatshot();
    _levelStart = now;
    _bossDeadSince = -1;
    _thrower.ResetCount();
    _phase = Phase::Playing;
}

void AutoplayBot::Play(double now) {
    const GameControl& game = *GameControl::Instance();
    if (!game.IsStart()) {
        EndLevel(game.IsSuccess() ? AutoplayReport::Outcome::Success : AutoplayReport::Outcome::Fail, "",
                 now);
        return;
    }
    if (game.IsSuccess()) {
        // The boss is dead and its box is to be opened.
        _thrower.LetGo();
        _bossDeadSince = _bossDeadSince < 0 ? now : _bossDeadSince;
        if (now - _bossDeadSince >= BossBoxWait) {
            EndLevel(AutoplayReport::Outcome::Stuck, "waiting for the boss box", now);
        }
        return;
    }
    if (now - _levelStart >= LevelTimeLimit) {
        EndLevel(AutoplayReport::Outcome::Stuck, StuckReason(), now);
        return;
    }
    if (PlayerControl* player = PlayerMgr::Instance().PlayerContrl()) {
        _thrower.Step(*player);
    }
}

std::string AutoplayBot::StuckReason() const {
    const EnemyManager& enemies = EnemyManager::Instance();
    const int living = enemies.LivingCount();
    if (living == 0) {
        return enemies.IsCreateEnd() ? "no enemy left, yet the level did not end"
                                     : "waiting for enemies to come";
    }
    if (_thrower.IsOutOfReach()) {
        return fmt::format("no enemy in reach, {} alive", living);
    }
    return fmt::format("{} {} still alive after {:.0f} s", living, living == 1 ? "enemy" : "enemies",
                       LevelTimeLimit);
}

void AutoplayBot::EndLevel(AutoplayReport::Outcome outcome, std::string reason, double now) {
    _thrower.LetGo();
    const DataManager& data = DataManager::Instance();
    AutoplayReport::Level level;
    level.level = _level;
    level.outcome = outcome;
    level.reason = std::move(reason);
    level.kills = data.EnemyCountDefeat() - _killsAtStart;
    level.headshots = data.EnemyCountHeatshot() - _headshotsAtStart;
    level.throws = _thrower.Throws();
    level.seconds = now - _levelStart;
    Print(AutoplayReport::Line(level));
    _report.Add(std::move(level));

    const bool enough = _levels && static_cast<int>(_report.Levels().size()) >= *_levels;
    if (outcome == AutoplayReport::Outcome::Stuck || enough) {
        Finish();
        return;
    }
    _phase = Phase::BetweenLevels;
    _lastLevelWon = outcome == AutoplayReport::Outcome::Success;
    _phaseDeadline = now + PanelButtonWait;
}

// The tap starts the next level, or the same one again; a level skipped by the restart (a lost super boss
// level) counts as the next.
void AutoplayBot::WaitBetweenLevels(double now) {
    if (!FollowTap(now)) {
        PressPanelButton(now);
    }
}

void AutoplayBot::PressPanelButton(double now) {
    const char* path = _lastLevelWon ? NextButtonPath : RestartButtonPath;
    if (PressElement(path)) {
        return;
    }
    if (now >= _phaseDeadline) {
        Print(fmt::format("stuck after level {}: no {} button", _level,
                          _lastLevelWon ? "next-level" : "restart"));
        Finish();
    }
}

void AutoplayBot::Finish() {
    Print(_report.Summary());
    _phase = Phase::Finished;
    engine::Engine::Get().RequestQuit();
}

void AutoplayBot::Print(const std::string& line) {
    engine::Log::Info("autoplay: {}", line);
    *_out << line << std::endl;
}
