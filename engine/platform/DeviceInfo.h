#pragma once

#include <optional>
#include <string>

namespace engine {

// What the device tells about itself: locale and internet reachability. On the desktop the locale comes
// from the environment (LANG) and the network is taken as reachable; tests can override both.
class DeviceInfo {
public:
    // The locale as "language_COUNTRY" (e.g. "zh_CN"), without encoding; empty when unknown.
    static std::string Locale();
    static void OverrideLocale(std::optional<std::string> locale);

    static bool IsInternetReachable();
    static void OverrideReachable(std::optional<bool> reachable);
};

} // namespace engine
