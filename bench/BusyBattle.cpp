/*
 * Sets up a headless battle and holds it at a steady load. The BusyBattle constructor prepares the
 * global services, builds the engine and steps it until the game has started, a body lies on the
 * field and enough enemies live; then it attaches the bot. From there each BusyBattle::Frame lets
 * BusyField kill, refill and toughen, steps the engine, and passes the player's loss to the tally.
 * Callers must check Failed() first, since a failed battle has no field.
 */
#include "bench/BusyBattle.h"

#include <algorithm>
#include <map>

#include "bench/AttackTally.h"
#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/CommandLine.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/boot/AutoplayBot.h"
#include "game/boot/ComponentTypes.h"
#include "game/boot/GameBootstrap.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"
#include "game/services/ResArchiveManager.h"

namespace {

constexpr int BusyLevel = 20;
// In seconds of the engine's clock, which runs on through all the set-up loops: 300 s is 18,000
// frames for them together, not for each.
constexpr double WarmUpLimit = 300;
constexpr int ToughHp = 1000000000;

RoleBase* PlayerBody() {
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl();
    return player != nullptr ? player->CasterRole.Get() : nullptr;
}

int PlayerHp() {
    RoleBase* body = PlayerBody();
    return body != nullptr ? body->Hp() : 0;
}

// The enemies shoot back: the player takes their hits but never falls, so the field keeps fighting.
void KeepPlayerStanding() {
    RoleBase* body = PlayerBody();
    // Refilling only below half (500,000,000) leaves the hit points alone on most frames. A body
    // that is already dead is not revived.
    if (body != nullptr && !body->IsDead && body->Hp() < ToughHp / 2) {
        body->SetHp(ToughHp);
    }
}

void KillFirstLiving(EnemyManager& waves) {
    for (const engine::Ref<RoleBase>& role : waves.RoleList()) {
        if (role && !role->IsDead) {
            role->SetStatus(true);
            waves.Dead(role.Get(), true, true);
            // Leaving at once matters: a death takes the enemy off the list being walked.
            return;
        }
    }
}

} // namespace

// Deaths are spaced so that about the wanted number of bodies lie at a time: with 8 s per body,
// 480 frames / 3 bodies is one death every 160 frames. The division is in integers and Frame takes
// a remainder by the result, so bodies must lie between 1 and 480. Release numbers go on from the
// enemies the waves have already counted.
BusyField::BusyField(EnemyManager& waves, int living, int bodies)
    : _waves(waves), _released(waves.TotalEnemy()), _living(living),
      _framesBetweenDeaths(static_cast<int>(EnemyManager::BodyDestroyDelay / BusyBattle::FrameTime) /
                           bodies) {}

BusyField::BusyField(EnemyManager& waves, BusyRoster roster, int bodies) : BusyField(waves, 0, bodies) {
    _roster = std::move(roster);
    for (const BusyKind& kind : _roster) {
        _living += kind.Count;
    }
}

void BusyField::Frame() {
    KeepPlayerStanding();
    if (++_frame % _framesBetweenDeaths == 0) {
        KillFirstLiving(_waves);
    }
    if (_roster.empty()) {
        FillWithLevelKinds();
    } else {
        FillWithRoster();
    }
    // Comes after the filling, so that enemies released in this call are toughened before the next
    // engine frame.
    for (const engine::Ref<RoleBase>& role : _waves.RoleList()) {
        if (role && !role->IsDead && role->MaxHp() != ToughHp) {
            role->SetHp(ToughHp);
        }
    }
}

void BusyField::FillWithLevelKinds() {
    // Ends only if each release raises LivingCount; _released grows with each pass, so the next
    // number picks the next kind.
    while (_waves.LivingCount() < _living) {
        Release(EnemyFactory::Instance().GetEnemyCreateType(_released));
    }
}

void BusyField::FillWithRoster() {
    // Starts as the roster and is counted down by the living; what remains is missing. With 2
    // archers and 1 gunner wanted and 3 archers alive, the third archer is taken off and one
    // gunner released. A kind outside the roster gets a 0 entry on lookup, so it is taken off and
    // none is released.
    std::map<EnemyType, int> wanted;
    for (const BusyKind& kind : _roster) {
        wanted[kind.Type] += kind.Count;
    }
    // Copied: a death takes the enemy off the list.
    const std::vector<engine::Ref<RoleBase>> living = _waves.RoleList();
    for (const engine::Ref<RoleBase>& role : living) {
        if (!role || role->IsDead) {
            continue;
        }
        if (wanted[role->EnemyType] > 0) {
            --wanted[role->EnemyType];
        } else {
            role->SetStatus(true);
            _waves.Dead(role.Get(), true, true);
        }
    }
    for (const auto& [type, missing] : wanted) {
        for (int n = 0; n < missing; ++n) {
            Release(type);
        }
    }
}

void BusyField::Release(EnemyType type) {
    _waves.ReleaseEnemy(_released, type);
    ++_released;
}

int BusyField::Bodies() const {
    // The list can hold empty references, which are not counted as bodies.
    return static_cast<int>(std::ranges::count_if(
        _waves.RoleDestroyList(), [](const engine::Ref<RoleBase>& body) { return bool(body); }));
}

BusyBattle::BusyBattle(int width, int height, int living, int bodies)
    : BusyBattle(width, height, living, {}, bodies) {}

BusyBattle::BusyBattle(int width, int height, BusyRoster roster, int bodies)
    : BusyBattle(width, height, 0, std::move(roster), bodies) {}

BusyBattle::BusyBattle(int width, int height, int living, BusyRoster roster, int bodies) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    if (!_store.Open(":memory:")) {
        _failed = "no settings store";
        // Leaves the engine, field and tally null, so none of their accessors may be used.
        return;
    }
    engine::Prefs::Install(&_store);
    engine::Prefs::SetInt("Level", BusyLevel);
    engine::Prefs::SetInt("GuideAttack", 1);
    // Must be set before the scene is built. Loading on the calling thread ties its progress to
    // the frames rather than to thread timing.
    ResArchiveManager::UseLoaderFactory([] {
        return std::make_unique<engine::FilePackageLoader>(
            engine::PackageFiles::Directory(), ComponentTypes::Shared(),
            engine::FilePackageLoader::Threading::CallingThread);
    });
    // Seeded before the scene is built, so that random draws during the set-up repeat as well.
    engine::Random::Shared().Seed(7);
    // Opened before the engine and closed after it, as the program does; headless sound makes no samples.
    _display.Open(true, width, height, false);
    engine::AudioSystem::Open(true);
    _engine = std::make_unique<engine::Engine>();
    engine::Engine& engine = *_engine;
    _display.Attach(engine);
    GameBootstrap::BuildScene(engine, engine::AppOptions{});
    while (GameControl::Instance() == nullptr && engine.Clock().Time() < WarmUpLimit) {
        engine.Frame(FrameTime);
    }
    GameControl::Instance()->StartGame(true, false);
    // The first enemy falls at once, so that a body lies on the field; the waves then fill it up, and the
    // field releases whom they hold back (a column still taken, say) until four are alive.
    EnemyManager& waves = EnemyManager::Instance();
    while (waves.RoleDestroyList().empty() && engine.Clock().Time() < WarmUpLimit) {
        KillFirstLiving(waves);
        engine.Frame(FrameTime);
    }
    _field = roster.empty() ? std::make_unique<BusyField>(waves, living, bodies)
                            : std::make_unique<BusyField>(waves, std::move(roster), bodies);
    // Wraps the launcher that is current before the tally is installed; taken afterwards, it would
    // be the tally itself, handing launches on to itself without end.
    _tally = std::make_unique<AttackTally>(ProjectileLauncher::Current(), waves);
    ProjectileLauncher::Install(*_tally);
    while (waves.LivingCount() < EnemyManager::MaxAliveCount && engine.Clock().Time() < WarmUpLimit) {
        _field->Frame();
        engine.Frame(FrameTime);
    }
    // Attached after the warm-up, so the bot does not play while the field fills.
    AutoplayBot::Attach(engine, std::nullopt, _botLines);
    if (waves.LivingCount() < EnemyManager::MaxAliveCount) {
        _failed = "the field never held four enemies";
        _field.reset();
    }
}

// The field goes before the engine whose enemies it refers to, and the engine before the display
// and sound opened ahead of it. The loader factory and the settings store are global, so they are
// reset here; the store is uninstalled while _store still exists.
BusyBattle::~BusyBattle() {
    _field.reset();
    _engine.reset();
    _display.Close();
    engine::AudioSystem::Close();
    ResArchiveManager::UseLoaderFactory({});
    engine::Prefs::Install(nullptr);
}

void BusyBattle::Frame() {
    _field->Frame();
    // Read after the field's refill, so that the refill cannot hide a loss: 1,000,000,000 before
    // and 999,999,970 after the engine frame counts as 30. A gain counts as 0.
    const int hpBefore = PlayerHp();
    _engine->Frame(FrameTime);
    _tally->Frame(std::max(hpBefore - PlayerHp(), 0));
}
