#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/PackageLoader.h"

namespace engine {

class ComponentRegistry;

// Loads the package files of a folder, each on a worker thread that reads the file (the first half of its
// progress) and parses it (the second half). A file that is missing or does not parse fails the load with
// a message naming the file.
class FilePackageLoader : public PackageLoader {
public:
    using ProgressFn = std::function<void(float)>;
    // Tests load on the calling thread: each load is done when it is returned.
    enum class Threading { Worker, CallingThread };

    // The registry must outlive the loader and is only read.
    FilePackageLoader(std::filesystem::path directory, const ComponentRegistry& registry,
                      Threading threading = Threading::Worker);
    // Waits for the loads still running.
    ~FilePackageLoader() override;

    std::shared_ptr<AsyncLoadOf<TemplatePackage>> LoadTemplates() override;
    std::shared_ptr<AsyncLoadOf<SpritePackage>> LoadSprites() override;

    // The whole file, with progress by bytes read. Throws an AssetError on failure.
    static std::string ReadFile(const std::filesystem::path& file, const ProgressFn& progress);

private:
    template <typename T>
    std::shared_ptr<AsyncLoadOf<T>> Start(std::string_view what, std::string_view fileName,
                                          std::function<T(std::string_view, const ProgressFn&)> parse);

    std::filesystem::path _directory;
    const ComponentRegistry& _registry;
    Threading _threading;
    std::vector<std::jthread> _workers;
};

} // namespace engine
