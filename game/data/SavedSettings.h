#pragma once

#include "engine/prefs/PrefSchema.h"

// The settings the game reads by name, with the type, default and range each must hold: the store is
// repaired against them at start-up, and the prefs command checks changes against them.
class SavedSettings {
public:
    static const engine::PrefSchema& Schema();
};
