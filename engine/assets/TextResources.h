#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text resources shipped with the application, loaded by name: "Config/weapon" reads
// <root>/Config/weapon.txt. The root is the build's asset folder unless set otherwise (installs, tests).
class TextResources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The text without a leading UTF-8 byte-order mark. A missing or unreadable resource, or a name
    // that would leave the root (names come from data), is logged and gives nullopt.
    static std::optional<std::string> Load(std::string_view name);

    // Relative, '/'-separated, no "." or ".." parts, no back slashes, colons or NUL characters.
    static bool IsSafeName(std::string_view name);
};

} // namespace engine
