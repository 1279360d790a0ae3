#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Display.h"
#include "engine/prefs/PrefsStore.h"
#include "game/data/EnemyType.h"

class AttackTally;
class EnemyManager;

// A kind of enemy a field keeps alive, and how many of it.
struct BusyKind {
    EnemyType Type;
    int Count;
};
using BusyRoster = std::vector<BusyKind>;

// The field of the battle benchmarks: a number of living enemies that the bot's throws hurt but do not kill
// (the spears stay in them); a dead one is replaced at once by the next of the level's kinds, as the stream
// would. One death every few seconds keeps a number of bodies lying on the field (each lies there for 8 s),
// as in a level where the player needs a throw or two per enemy. Given a roster, the field holds those kinds
// instead: a dead one is replaced by one of its kind, and one the level's stream brings is taken off at once.
class BusyField {
public:
    BusyField(EnemyManager& waves, int living, int bodies);
    BusyField(EnemyManager& waves, BusyRoster roster, int bodies);

    // Before each frame: keeps the field as busy as asked.
    void Frame();
    int Bodies() const;

private:
    void FillWithLevelKinds();
    void FillWithRoster();
    void Release(EnemyType type);

    EnemyManager& _waves;
    BusyRoster _roster;
    int _released;
    int _living;
    int _framesBetweenDeaths;
    int _frame = 0;
};

// The bot playing a battle headless, as --headless --autoplay does, on level 20, from an in-memory store and
// the build's packages, with a seeded random source. Once built, four enemies stand alive, a body lies on the
// field and the bot plays; Field() then keeps it as busy as asked. The screen has the given size and draws
// nothing (a benchmark that draws brings its own render system). Failed() says why a battle could not be set.
// Tally() counts what the enemies did, from the moment the field is set.
class BusyBattle {
public:
    static constexpr double FrameTime = 1.0 / 60.0;

    BusyBattle(int width, int height, int living, int bodies);
    BusyBattle(int width, int height, BusyRoster roster, int bodies);
    ~BusyBattle();
    BusyBattle(const BusyBattle&) = delete;
    BusyBattle& operator=(const BusyBattle&) = delete;

    const std::optional<std::string>& Failed() const { return _failed; }
    engine::Engine& GetEngine() { return *_engine; }
    BusyField& Field() { return *_field; }
    AttackTally& Tally() { return *_tally; }
    // One frame of the busy field.
    void Frame();

private:
    BusyBattle(int width, int height, int living, BusyRoster roster, int bodies);

    engine::PrefsStore _store;
    engine::Display _display;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<BusyField> _field;
    std::unique_ptr<AttackTally> _tally;
    std::ostringstream _botLines;
    std::optional<std::string> _failed;
};
