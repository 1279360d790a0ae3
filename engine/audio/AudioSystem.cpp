/*
 * Owns the one installed backend together with two flags: whether it is a device, and whether
 * clips need samples. Open chooses a backend and hands it to Install, which does the replacing for
 * Close as well. The flags describe the backend, so they change along with it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The defaults give a working null backend before anything is opened.
struct Installed {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool device = false;
    bool wantsSamples = true;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

} // namespace

void AudioSystem::Open(bool headless) {
    std::unique_ptr<SdlAudioBackend> device = headless ? nullptr : SdlAudioBackend::Open();
    if (device == nullptr) {
        if (!headless) {
            Log::Info("sound plays on the null backend");
        }
        // Install resets both flags, so Open sets its own values after the call, here and in the
        // device case.
        Install(nullptr);
        // Nothing would play samples: the sounds are only measured.
        Current().wantsSamples = false;
        return;
    }
    Install(std::move(device));
    Current().device = true;
}

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
    Installed& current = Current();
    // The old backend goes first: a device must be closed before another one opens.
    current.backend.reset();
    // Null is replaced by a null backend here, which is why Backend can dereference without a
    // check.
    current.backend = backend != nullptr ? std::move(backend) : std::make_unique<NullAudioBackend>();
    current.device = false;
    current.wantsSamples = true;
}

void AudioSystem::Close() {
    Install(nullptr);
}

// The reference is good until the next Install, Open or Close, which destroys the backend; fetch
// it again for each use.
AudioBackend& AudioSystem::Backend() {
    return *Current().backend;
}

bool AudioSystem::HasDevice() {
    return Current().device;
}

bool AudioSystem::WantsSamples() {
    return Current().wantsSamples;
}

} // namespace engine
