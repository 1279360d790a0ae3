#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend every sound source plays through. Until a backend is opened or installed it is the null
// backend, so sound calls work (silently) in any state. Main thread only.
class AudioSystem {
public:
    // Headless runs get the null backend and want no samples; otherwise the sound device, or the null backend
    // (logged) when none opens. Replaces any backend installed before.
    static void Open(bool headless);
    // Puts a backend in place (tests, tools); null goes back to a fresh null backend.
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Closes the device; the null backend takes over.
    static void Close();

    static AudioBackend& Backend();
    static bool HasDevice();
    // False after opening headless: no device will ever play a sample there, so sounds are made with
    // their names and lengths only (they play, and end, as before). True after any Install.
    static bool WantsSamples();
};

} // namespace engine
