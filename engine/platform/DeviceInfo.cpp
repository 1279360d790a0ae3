/*
 * Answers from process-wide overrides where they are set, and otherwise from the environment for
 * the locale and with a plain yes for reachability.
 */
#include "engine/platform/DeviceInfo.h"

#include <cstdlib>

namespace engine {

namespace {
std::optional<std::string> g_locale;
std::optional<bool> g_reachable;

std::string LocaleFromEnvironment() {
    // The first variable that is set and not empty decides, even if it names no locale: LC_ALL=C
    // with LANG=de_DE.UTF-8 gives an empty result, while LANG alone gives de_DE.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            std::string locale(value);
            std::size_t cut = locale.find_first_of(".@");
            locale = locale.substr(0, cut);
            return locale == "C" || locale == "POSIX" ? std::string() : locale;
        }
    }
    return {};
}
} // namespace

std::string DeviceInfo::Locale() {
    return g_locale ? *g_locale : LocaleFromEnvironment();
}
void DeviceInfo::OverrideLocale(std::optional<std::string> locale) {
    // An empty optional brings the environment back; an empty string is itself an override.
    g_locale = std::move(locale);
}
bool DeviceInfo::IsInternetReachable() {
    return g_reachable.value_or(true);
}
void DeviceInfo::OverrideReachable(std::optional<bool> reachable) {
    g_reachable = reachable;
}

} // namespace engine
