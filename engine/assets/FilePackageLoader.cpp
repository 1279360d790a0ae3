/*
 * Loads template and sprite packages from a directory, either on the calling thread or on a
 * worker. Both public loads go through Start, which reads the whole file, parses the text and
 * hands the outcome to a shared load object. Callers learn of progress, success and failure from
 * that object alone.
 */
#include "engine/assets/FilePackageLoader.h"

#include <fmt/format.h>
#include <fstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/PackageFiles.h"

namespace engine {

namespace {

constexpr float ReadShare = 0.5f;
constexpr std::size_t ChunkSize = 256 * 1024;

} // namespace

FilePackageLoader::FilePackageLoader(std::filesystem::path directory, const ComponentRegistry& registry,
                                     Threading threading)
    : _directory(std::move(directory)), _registry(registry), _threading(threading) {}

FilePackageLoader::~FilePackageLoader() = default;

std::shared_ptr<AsyncLoadOf<TemplatePackage>> FilePackageLoader::LoadTemplates() {
    // The lambda refers to the registry itself, not to this loader, so the registry must outlive
    // the load.
    const ComponentRegistry& registry = _registry;
    return Start<TemplatePackage>("template package", PackageFiles::TemplatePackageName,
                                  [&registry](std::string_view text, const ProgressFn& progress) {
                                      return TemplatePackage::Parse(text, registry, progress);
                                  });
}

std::shared_ptr<AsyncLoadOf<SpritePackage>> FilePackageLoader::LoadSprites() {
    return Start<SpritePackage>("sprite package", PackageFiles::SpritePackageName, &SpritePackage::Parse);
}

template <typename T>
std::shared_ptr<AsyncLoadOf<T>>
FilePackageLoader::Start(std::string_view what, std::string_view fileName,
                         std::function<T(std::string_view, const ProgressFn&)> parse) {
    auto load = std::make_shared<AsyncLoadOf<T>>();
    std::filesystem::path file = _directory / fileName;
    // The job owns copies of all it uses, as it may run after Start has returned. Its share in the
    // load keeps that object alive even if the caller drops it.
    auto work = [load, file, parse = std::move(parse), what = std::string(what)] {
        try {
            std::string text =
                ReadFile(file, [&load](float share) { load->ReportProgress(share * ReadShare); });
            T value = parse(
                text, [&load](float share) { load->ReportProgress(ReadShare + share * (1 - ReadShare)); });
            load->Succeed(std::move(value));
        } catch (const std::exception& error) {
            // An exception leaving a thread's function would end the program, so it is turned into
            // a failed load.
            load->Fail(fmt::format("cannot load the {} {}: {}", what, file.string(), error.what()));
        }
    };
    // Here the load has already finished, well or badly, when the caller receives it.
    if (_threading == Threading::CallingThread) {
        work();
    } else {
        _workers.emplace_back(std::move(work));
    }
    return load;
}

std::string FilePackageLoader::ReadFile(const std::filesystem::path& file, const ProgressFn& progress) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw AssetError("the file does not exist");
    }
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream) {
        throw AssetError("the file cannot be opened");
    }
    // The stream was opened at its end, so the position is the file's size.
    auto size = static_cast<std::size_t>(stream.tellg());
    stream.seekg(0);
    std::string text(size, '\0');
    // Reading in chunks allows progress in between: 600 KiB is read as 256, 256 and 88. An empty
    // file skips the loop, reports nothing and gives an empty text.
    for (std::size_t read = 0; read < size;) {
        std::size_t chunk = std::min(ChunkSize, size - read);
        if (!stream.read(text.data() + read, static_cast<std::streamsize>(chunk))) {
            throw AssetError("the file could not be read to its end");
        }
        read += chunk;
        progress(static_cast<float>(read) / static_cast<float>(size));
    }
    return text;
}

} // namespace engine
