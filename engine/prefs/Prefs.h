#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The settings as game code reaches them, e.g. Prefs::GetInt("Level", 1). Calls go to the installed store;
// until one is installed they go to a store in memory, so nothing crashes for want of a file. Main thread
// only.
class Prefs {
public:
    // The store must outlive its installation; Install(nullptr) goes back to the in-memory store.
    static void Install(PrefsStore* store);
    static PrefsStore& Store();

    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return Store().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Store().GetString(key, def);
    }
    static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) {
        return Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
};

} // namespace engine
