#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/platform/Application.h"
#include "game/boot/ComponentTypes.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/SavedSettings.h"
#include "game/services/ResArchiveManager.h"

namespace {

// Headless frames do not wait for real time, so packages read on a worker could arrive at any frame (or
// after the run): headless runs read them on the main thread, which keeps them repeatable.
void BuildGame(engine::Engine& engine, const engine::AppOptions& options) {
    if (options.headless) {
        ResArchiveManager::UseLoaderFactory([] {
            return std::make_unique<engine::FilePackageLoader>(
                engine::PackageFiles::Directory(), ComponentTypes::Shared(),
                engine::FilePackageLoader::Threading::CallingThread);
        });
    }
    GameBootstrap::BuildScene(engine, options);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::Application::Main(args, BuildGame, SavedSettings::Schema());
}
