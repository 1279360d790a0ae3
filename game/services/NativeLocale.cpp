/*
 * Splits the device's locale at its first underscore into language and country, lower-cases the
 * part asked for and falls back to a fixed text when that part is empty.
 */
#include "game/services/NativeLocale.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/DeviceInfo.h"

namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string NativeLocale::GetLanguage(bool returnFullLanguage) {
    std::string locale = engine::DeviceInfo::Locale();
    // Without an underscore, find gives npos and the whole locale counts as the language.
    std::string language = locale.substr(0, locale.find('_'));
    if (language.empty()) {
        return returnFullLanguage ? "default_en-US" : "default_en";
    }
    if (!returnFullLanguage) {
        return Lower(language.substr(0, 2));
    }
    std::replace(locale.begin(), locale.end(), '_', '-');
    return Lower(locale);
}

std::string NativeLocale::GetCountryCode() {
    std::string locale = engine::DeviceInfo::Locale();
    std::size_t underscore = locale.find('_');
    std::string country = underscore == std::string::npos ? std::string() : locale.substr(underscore + 1, 2);
    return country.empty() ? "default_en" : Lower(country);
}
