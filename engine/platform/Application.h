#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/prefs/PrefSchema.h"

namespace engine {

class Engine;

// The program: parses the command line, sets up the data folder, logs and settings store, runs the frame
// loop (fixed 1/60 s frames headless) and tears everything down in order.
class Application {
public:
    using SceneBuilder = std::function<void(Engine&, const AppOptions&)>;

    static constexpr double HeadlessFrameTime = 1.0 / 60.0;
    static constexpr std::uint64_t DefaultHeadlessSeed = 20261223;

    // Exit statuses.
    static constexpr int ExitNormal = 0;
    static constexpr int ExitFault = 1; // a fault, a fatal load error, a store this version must not use
    static constexpr int ExitBadArguments = 2;
    static constexpr int ExitFolderInUse = 3; // another copy of the game holds the data folder

    // knownPrefs: the settings the game reads by name; the store is repaired against them before the scene
    // is built, and the prefs command refuses values that break them.
    static int Main(const std::vector<std::string>& args, const SceneBuilder& buildScene,
                    const PrefSchema& knownPrefs);
    static int RunGame(const AppOptions& options, const SceneBuilder& buildScene,
                       const PrefSchema& knownPrefs = PrefSchema());
    static int RunPrefs(const AppOptions& options, const PrefSchema& knownPrefs);

private:
    static std::int64_t RunFrames(Engine& engine, const AppOptions& options);
    static bool ShouldStop(const Engine& engine, const AppOptions& options, std::int64_t framesRun);
};

} // namespace engine
