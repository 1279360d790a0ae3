// The --input script parser on any text: it loads a script or names the fault, never both, and a loaded
// script's frames never go down.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ScriptedInput script;
    std::string error;
    const bool loaded = script.LoadText(text, "fuzz.txt", error);
    FuzzCheck(loaded == error.empty(), "a load and its error disagree");
    if (!loaded) {
        FuzzCheck(script.Events().empty(), "a refused script left events behind");
        return 0;
    }
    std::uint64_t lastFrame = 0;
    for (const engine::ScriptedInput::Event& event : script.Events()) {
        FuzzCheck(event.frame >= lastFrame, "frames went down");
        lastFrame = event.frame;
    }
    return 0;
}
