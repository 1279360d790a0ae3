#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Every analytics event ends here, one JSON line each in analytics.log of the data folder:
// {"service":..,"event":..,"params":..}. Nothing leaves the device.
class AnalyticsLog {
public:
    static bool Open(const std::filesystem::path& path);
    static void Close();
    static void Write(std::string_view service, std::string_view event, const nlohmann::ordered_json& params);

    // Lines written since start (or the last clear), for tests.
    static const std::vector<std::string>& Lines();
    static void ClearLines();
};

} // namespace engine
