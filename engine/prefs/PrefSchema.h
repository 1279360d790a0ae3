#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// What one known setting must hold: its type, its default, and for an int the range a saved value may take.
struct PrefRule {
    std::string Key;
    PrefsStore::TypedValue Default;
    int Min = std::numeric_limits<int>::min();
    int Max = std::numeric_limits<int>::max();

    PrefType Type() const { return static_cast<PrefType>(Default.index()); }
};

// The settings a game knows by name. The store is repaired against it at start-up and the prefs command
// checks changes against it, so a hand-edited value cannot quietly cost the player progress.
class PrefSchema {
public:
    PrefSchema& Int(std::string key, int def, int min = std::numeric_limits<int>::min(),
                    int max = std::numeric_limits<int>::max());
    PrefSchema& Float(std::string key, float def);
    PrefSchema& String(std::string key, std::string def = "");

    const PrefRule* Find(std::string_view key) const;
    const std::vector<PrefRule>& Rules() const { return _rules; }

private:
    std::vector<PrefRule> _rules;
};

} // namespace engine
