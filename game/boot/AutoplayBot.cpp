/*
 * Plays battles one frame at a time as a phase machine that presses interface buttons, throws
 * through BotThrower and records each attempt at a level. Step first lifts a press left from the
 * step before, and otherwise runs the handler of the current phase. BeginLevel notes the counters
 * that EndLevel later subtracts. A level's end leads either to the wait between levels, where a
 * tap starts the next one, or to Finish, which prints the summary and asks the engine to quit. The
 * phases from EnteringBattle to BetweenLevels use GameControl's instance unchecked, so it has to
 * stay alive through them.
 */
#include "game/boot/AutoplayBot.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFit.h"
#include "game/battle/BoxBossControl.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"
#include "game/screens/BoxRewardControl.h"
#include "game/screens/StartView.h"
#include "game/services/EnumSceneID.h"
#include "game/services/SceneMgr.h"

namespace {

bool IsStartScreenShown() {
    return StartView::Instance() != nullptr && StartView::Instance()->GetGameObject().ActiveInHierarchy() &&
           GameControl::Instance() != nullptr && !GameControl::Instance()->IsStart();
}

// Null stands for a missing box, an inactive one and one without the component alike; the caller
// just looks again at a later step.
BoxBossControl* BossBox() {
    engine::GameObject* box = GameControl::Instance()->GetGameObject().FindChild("BoxBoss");
    return box != nullptr && box->ActiveInHierarchy() ? box->GetComponent<BoxBossControl>() : nullptr;
}

// Where a tap on the reward box fades its hint: above the buttons.
constexpr engine::Vec3 RewardTipTapPoint{0, 300, 0};

} // namespace

AutoplayBot::AutoplayBot(std::optional<int> levels, std::ostream& out, std::uint64_t seed)
    : _levels(levels), _out(&out), _thrower(seed) {}

std::shared_ptr<AutoplayBot> AutoplayBot::Attach(engine::Engine& engine, std::optional<int> levels,
                                                 std::ostream& out, std::uint64_t seed) {
    auto bot = std::make_shared<AutoplayBot>(levels, out, seed);
    // The handler holds its own shared pointer, so the bot lives as long as the handler does, even
    // if the caller drops the returned one.
    engine.AddStageHandler(engine::FrameStage::Input, [bot] { bot->Step(); });
    return bot;
}

void AutoplayBot::Step() {
    const double now = engine::Clock().Time();
    // The step that lifts the pointer does nothing else, so a new press cannot fall into the same
    // frame as the release.
    if (ReleasePendingTap()) {
        return;
    }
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
        // An aim cut off by the level's end is only moved back by EndLevel's LetGo; this call in
        // the next step lifts the pointer. Afterwards it does nothing.
        _thrower.LetGo();
        WaitBetweenLevels(now);
        break;
    case Phase::Finished:
        // As between levels, this lifts the pointer if the run ended in the middle of an aim.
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
    // The result may be ignored: if the button cannot be located, the deadline in EnterBattle
    // still gets the battle going.
    PressElement(StartButtonPath);
    _phase = Phase::EnteringBattle;
    _phaseDeadline = now + StartTapTimeout;
}

bool AutoplayBot::PressElement(const char* path) {
    const std::optional<engine::Vec2> element = engine::ScriptedInput::LocateElement(path);
    if (!element) {
        return false;
    }
    // LocateElement's point is in design coordinates while the pointer takes screen points, hence
    // the conversion.
    engine::Input::PointerDown(engine::ScreenFit::Current().DesignToScreenPoint(*element));
    _tapReleasePending = true;
    return true;
}

bool AutoplayBot::FollowTap(double now) {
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
        // The scene switch gets a full timeout of its own before it is tried again.
        _phaseDeadline = now + StartTapTimeout;
    }
}

void AutoplayBot::BeginLevel(double now) {
    const DataManager& data = DataManager::Instance();
    _level = data.Level();
    // The counters need not be zero here, so the level's share is a difference: 40 now and 47 at
    // the end make 7 kills.
    _killsAtStart = data.EnemyCountDefeat();
    _headshotsAtStart = data.EnemyCountHeatshot();
    _levelStart = now;
    _bossDeadSince = -1;
    _piecesWon = 0;
    _hitsTaken = 0;
    _hpLost = 0;
    // With nothing remembered, the first frame only records the hit points, so a lower value than
    // at the last level's end is not taken for a hit.
    _playerHp.reset();
    _thrower.ResetCount();
    _phase = Phase::Playing;
    // The soak compares this figure across a long run: at the same moment of every level it stays flat
    // unless something outlives its level.
    engine::Log::Info("autoplay: level {} begins with {} live objects", _level, engine::Object::LiveCount());
}

void AutoplayBot::Play(double now) {
    const GameControl& game = *GameControl::Instance();
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl();
    if (player != nullptr) {
        // This comes before the checks for the level's end, so that the blow that ended it is
        // still counted.
        WatchPlayersHitPoints(*player);
    }
    if (!game.IsStart()) {
        if (game.IsSuccess()) {
            EndLevel(AutoplayReport::Outcome::Success, "", now);
        } else {
            EndLevel(AutoplayReport::Outcome::Fail, game.FailCause(), now);
        }
        return;
    }
    // Won but still running means that the boss's reward is outstanding. This branch returns
    // before the level's time limit, so BossBoxWait bounds it instead.
    if (game.IsSuccess()) {
        CollectBossReward(now);
        return;
    }
    if (now - _levelStart >= LevelTimeLimit) {
        EndLevel(AutoplayReport::Outcome::Stuck, StuckReason(), now);
        return;
    }
    if (player != nullptr) {
        _thrower.Step(*player);
    }
}

void AutoplayBot::WatchPlayersHitPoints(const PlayerControl& player) {
    if (!player.CasterRole) {
        return;
    }
    const int hp = player.CasterRole->Hp();
    // A fall from 100 to 80 adds one hit and 20 lost points. Two blows within one frame count as
    // one hit, and healing only raises the remembered value.
    if (_playerHp && hp < *_playerHp) {
        ++_hitsTaken;
        _hpLost += *_playerHp - hp;
    }
    _playerHp = hp;
}

void AutoplayBot::CollectBossReward(double now) {
    // Repeated on each pass because giving up an aim takes two calls: one to move the pointer
    // back, one to lift it.
    _thrower.LetGo();
    // Stamped on the first pass only; -1 means not yet. Setting it anew each time would keep the
    // wait from ever running out.
    _bossDeadSince = _bossDeadSince < 0 ? now : _bossDeadSince;
    if (now - _bossDeadSince >= BossBoxWait) {
        EndLevel(AutoplayReport::Outcome::Stuck, "waiting for the boss box", now);
        return;
    }
    const BoxRewardControl* reward = BoxRewardControl::Instance();
    if (reward != nullptr && reward->IsShown()) {
        if (reward->IsTipShown()) {
            TapWorld(RewardTipTapPoint);
        } else if (reward->IsPlayEnd() && reward->OneBtnTrans && reward->OneBtnTrans->ActiveInHierarchy()) {
            // Assigned rather than added, so that tapping the button again in a later frame does
            // not count the pieces twice.
            _piecesWon = static_cast<int>(reward->IdList().size());
            TapWorld(reward->OneBtnTrans->GetTransform().Position());
        }
        // While the reward box is up the boss box behind it is left alone, even if there is
        // nothing to tap yet.
        return;
    }
    if (const BoxBossControl* box = BossBox(); box != nullptr && box->IsCanOpen()) {
        TapWorld(box->GetTransform().Position());
    }
}

void AutoplayBot::TapWorld(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    engine::Input::PointerDown({screen.x, screen.y});
    _tapReleasePending = true;
}

bool AutoplayBot::ReleasePendingTap() {
    if (!_tapReleasePending) {
        return false;
    }
    // The pointer goes up where it already is, so that press and release land on the same spot.
    engine::Input::PointerUp(engine::Input::GetPointerScreenPosition());
    _tapReleasePending = false;
    return true;
}

std::string AutoplayBot::StuckReason() const {
    const EnemyManager& enemies = EnemyManager::Instance();
    const int living = enemies.LivingCount();
    if (living == 0) {
        return enemies.IsCreateEnd() ? "no enemy left, yet the level did not end"
                                     : "waiting for enemies to come";
    }
    // The flag dates from the thrower's last search for a target, not from this frame.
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
    level.pieces = _piecesWon;
    level.hitsTaken = _hitsTaken;
    level.hpLost = _hpLost;
    level.seconds = now - _levelStart;
    // Printed first, because the record is moved into the report on the next line.
    Print(AutoplayReport::Line(level));
    _report.Add(std::move(level));

    // Attempts are counted, not distinct levels: a loss and a win on the retry fulfil a request
    // for 2. Without a requested number this stays false, and only getting stuck ends the run.
    const bool enough = _levels && static_cast<int>(_report.Levels().size()) >= *_levels;
    if (outcome == AutoplayReport::Outcome::Stuck || enough) {
        Finish();
        return;
    }
    _phase = Phase::BetweenLevels;
    _lastLevelWon = outcome == AutoplayReport::Outcome::Success;
    // A level that ends at 100 s gets its first press at 101.5 s, and the search for a button is
    // given up at 116.5 s.
    _pressAfter = now + ResultGlance;
    _phaseDeadline = _pressAfter + PanelButtonWait;
}

// The tap starts the next level, or the same one again; a level skipped by the restart (a lost super boss
// level) counts as the next.
void AutoplayBot::WaitBetweenLevels(double now) {
    if (!FollowTap(now)) {
        PressPanelButton(now);
    }
}

void AutoplayBot::PressPanelButton(double now) {
    if (now < _pressAfter) {
        return;
    }
    if (!_lastLevelWon && TakeContinueOffer()) {
        return;
    }
    const char* path = _lastLevelWon ? NextButtonPath : RestartButtonPath;
    // A press does not change the phase; FollowTap notices when the level starts. Until then a
    // button that is still there is pressed again, so the deadline matters only when none can be
    // found.
    if (PressElement(path)) {
        return;
    }
    if (now >= _phaseDeadline) {
        Print(fmt::format("stuck after level {}: no {} button", _level,
                          _lastLevelWon ? "next-level" : "restart"));
        Finish();
    }
}

bool AutoplayBot::TakeContinueOffer() {
    // PressElement has to come last, since it puts the pointer down: that may happen only when the
    // offer is unused and not masked.
    if (_continuedLevel == _level || engine::ScriptedInput::LocateElement(ContinueMaskPath) ||
        !PressElement(ContinueButtonPath)) {
        return false;
    }
    _continuedLevel = _level;
    return true;
}

void AutoplayBot::Finish() {
    Print(_report.Summary());
    _phase = Phase::Finished;
    // This is only a request, and steps may still follow; the Finished phase takes them.
    engine::Engine::Get().RequestQuit();
}

void AutoplayBot::Print(const std::string& line) {
    // The line goes to the log and to the caller's stream, where endl flushes it so that each
    // result shows at once.
    engine::Log::Info("autoplay: {}", line);
    *_out << line << std::endl;
}
