#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PrefSchema.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

// The "prefs" command line: args are the words after "prefs", i.e. one of
//   dump | get KEY | set [--force] [--int|--float|--string] KEY VALUE | reset
// A key the game knows takes only its own type and range unless --force is given. Returns 0 on success, 1
// when the store cannot do it (missing key, change not saved), 2 on bad arguments or a refused value.
int RunPrefsCommand(PrefsStore& store, const PrefSchema& known, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err);

} // namespace engine
