#pragma once

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

// Haptic impacts. The desktop has no motor: an impact is a debug log line. The on/off switch is kept here
// for the game's settings screen.
class Haptics {
public:
    static void Init();
    static void Impact(HapticStrength strength);
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Impacts made since start, for tests.
    static int ImpactCount();
};

} // namespace engine
