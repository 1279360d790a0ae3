#pragma once

#include <optional>
#include <string>

#include "engine/prefs/PrefSchema.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

// Brings every known setting back to its type and range before the game reads it. A value that converts
// exactly (37.0 for an int, the text "5000") is read as that number and written back with the right type;
// one that does not is kept in "<key>Backup" and logged before the default replaces it, so nothing a
// player earned is lost without a trace. Unknown keys are left alone.
class PrefsRepair {
public:
    static void Apply(PrefsStore& store, const PrefSchema& schema);

    // The value of text as the rule's type, when text means exactly such a value.
    static std::optional<PrefsStore::TypedValue> Convert(const PrefRule& rule, const std::string& text);

private:
    static void RepairKey(PrefsStore& store, const PrefRule& rule, const PrefEntry& found);
    static void ClampToRange(PrefsStore& store, const PrefRule& rule, int value);
};

} // namespace engine
