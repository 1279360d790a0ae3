/*
 * Counts and logs haptic impacts behind an on/off switch; switch and count are plain process-wide
 * variables without locking, and they start as on and zero.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
bool g_enabled = true;
int g_impacts = 0;

const char* NameOf(HapticStrength strength) {
    switch (strength) {
    case HapticStrength::Light:
        return "light";
    case HapticStrength::Medium:
        return "medium";
    case HapticStrength::Heavy:
        return "heavy";
    }
    return "?";
}
} // namespace

void Haptics::Init() {
    Log::Debug("haptics ready (no motor on this device)");
}

void Haptics::Impact(HapticStrength strength) {
    // An impact made while switched off is neither counted nor logged, so the count holds only
    // those let through.
    if (!g_enabled) {
        return;
    }
    ++g_impacts;
    Log::Debug("haptic impact {}", NameOf(strength));
}

void Haptics::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Haptics::Enabled() {
    return g_enabled;
}
int Haptics::ImpactCount() {
    return g_impacts;
}

} // namespace engine
