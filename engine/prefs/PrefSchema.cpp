/*
 * Collects setting rules through chained calls, in the order they are added, and finds a rule by a
 * linear search over its key.
 */
#include "engine/prefs/PrefSchema.h"

#include <algorithm>

namespace engine {

PrefSchema& PrefSchema::Int(std::string key, int def, int min, int max) {
    _rules.push_back(PrefRule{std::move(key), def, min, max});
    return *this;
}

PrefSchema& PrefSchema::Float(std::string key, float def) {
    _rules.push_back(PrefRule{std::move(key), def});
    return *this;
}

PrefSchema& PrefSchema::String(std::string key, std::string def) {
    _rules.push_back(PrefRule{std::move(key), std::move(def)});
    return *this;
}

// The result points into _rules, so adding another rule may leave it dangling. If a key was added
// twice, the first rule is found.
const PrefRule* PrefSchema::Find(std::string_view key) const {
    auto found =
        std::find_if(_rules.begin(), _rules.end(), [key](const PrefRule& rule) { return rule.Key == key; });
    return found == _rules.end() ? nullptr : &*found;
}

} // namespace engine
