#pragma once

#include <cstdlib>

// The sound driver SDL is asked for, for one test.
class SoundDriver {
public:
    explicit SoundDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~SoundDriver() { unsetenv("SDL_AUDIODRIVER"); }
    SoundDriver(const SoundDriver&) = delete;
    SoundDriver& operator=(const SoundDriver&) = delete;
};
