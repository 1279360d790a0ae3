#pragma once

#include <future>

#include "engine/audio/SoundLibrary.h"

namespace engine {

// Sounds being rendered: which sounds there will be, and how many variants each, is known at once; the
// clips come when the rendering is done.
struct PendingSoundLibrary {
    SoundLibrary::VariantCounts Counts;
    std::shared_future<SoundLibrary> Library;
};

} // namespace engine
