// Linked into every fuzz target: the log keeps warnings off the console, so a run spends its time in the
// code under test rather than in printing what each odd input was refused for.
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    return 0;
}
