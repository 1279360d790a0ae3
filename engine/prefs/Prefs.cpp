#include "engine/prefs/Prefs.h"

namespace engine {

namespace {

PrefsStore* installed = nullptr;

// Made on first use and never destroyed, so calls made while the process shuts down still find it.
PrefsStore& MemoryStore() {
    static PrefsStore* store = [] {
        auto* memory = new PrefsStore();
        memory->Open(":memory:");
        return memory;
    }();
    return *store;
}

} // namespace

void Prefs::Install(PrefsStore* store) {
    installed = store;
}

PrefsStore& Prefs::Store() {
    return installed != nullptr ? *installed : MemoryStore();
}

} // namespace engine
