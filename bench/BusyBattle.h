#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Display.h"
#include "engine/prefs/PrefsStore.h"

class EnemyManager;

// The field of the battle benchmarks: a number of living enemies that the bot's throws hurt but do not kill
// (the spears stay in them); a dead one is replaced at once by the next of the level's kinds, as the stream
// would. One death every few seconds keeps a number of bodies lying on the field (each lies there for 8 s),
// as in a level where the player needs a throw or two per enemy.
class BusyField {
public:
    BusyField(EnemyManager& waves, int living, int bodies);

    // Before each frame: keeps the field as busy as asked.
    void Frame();
    int Bodies() const;

private:
    EnemyManager& _waves;
    int _released;
    int _living;
    int _framesBetweenDeaths;
    int _frame = 0;
};

// The bot playing a battle headless, as --headless --autoplay does, on level 20, from an in-memory store and
// the build's packages, with a seeded random source. Once built, four enemies stand alive, a body lies on the
// field and the bot plays; Field() then keeps it as busy as asked. The screen has the given size and draws
// nothing (a benchmark that draws brings its own render system). Failed() says why a battle could not be set.
class BusyBattle {
public:
    static constexpr double FrameTime = 1.0 / 60.0;

    BusyBattle(int width, int height, int living, int bodies);
    ~BusyBattle();
    BusyBattle(const BusyBattle&) = delete;
    BusyBattle& operator=(const BusyBattle&) = delete;

    const std::optional<std::string>& Failed() const { return _failed; }
    engine::Engine& GetEngine() { return *_engine; }
    BusyField& Field() { return *_field; }
    // One frame of the busy field.
    void Frame();

private:
    engine::PrefsStore _store;
    engine::Display _display;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<BusyField> _field;
    std::ostringstream _botLines;
    std::optional<std::string> _failed;
};
