/*
 * Keeps one package folder for the whole process, starting as SPEARFIGHT_PACKAGE_DIR; a reference
 * handed out earlier shows a later change too.
 */
#include "engine/assets/PackageFiles.h"

namespace engine {

namespace {

std::filesystem::path& DirectoryPath() {
    static std::filesystem::path directory = SPEARFIGHT_PACKAGE_DIR;
    return directory;
}

} // namespace

const std::filesystem::path& PackageFiles::Directory() {
    return DirectoryPath();
}

void PackageFiles::SetDirectory(std::filesystem::path directory) {
    DirectoryPath() = std::move(directory);
}

} // namespace engine
