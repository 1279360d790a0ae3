#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The "prefs" command line: args are the words after "prefs", i.e. one of
//   dump | get KEY | set [--int|--float|--string] KEY VALUE | reset
// Returns 0 on success, 1 when the store cannot do it (missing key, change not saved), 2 on bad arguments.
int RunPrefsCommand(PrefsStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

} // namespace engine
