#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the built packages are: the build's package folder unless set otherwise (installs, tests).
class PackageFiles {
public:
    static constexpr std::string_view TemplatePackageName = "templates.json";
    static constexpr std::string_view SpritePackageName = "sprites.json";

    static const std::filesystem::path& Directory();
    static void SetDirectory(std::filesystem::path directory);
};

} // namespace engine
