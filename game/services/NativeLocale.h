#pragma once

#include <string>

// The device's language and country.
class NativeLocale {
public:
    static std::string GetLanguage() { return GetLanguage(false); }
    // Lower-cased; the short form is the first two characters ("zh"), the full form the language tag
    // ("zh-cn"). Unknown gives "default_en" or "default_en-US".
    static std::string GetLanguage(bool returnFullLanguage);
    // Two lower-case characters ("cn"); unknown gives "default_en".
    static std::string GetCountryCode();
    // The device is set to China (blood is drawn in another colour there).
    static bool IsChina() { return GetCountryCode() == "cn"; }
};
