#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"

namespace engine {

class Engine;

// The program: parses the command line, sets up the data folder, logs and settings store, runs the frame
// loop (fixed 1/60 s frames headless) and tears everything down in order.
class Application {
public:
    using SceneBuilder = std::function<void(Engine&, const AppOptions&)>;

    static constexpr double HeadlessFrameTime = 1.0 / 60.0;
    static constexpr std::uint64_t DefaultHeadlessSeed = 20261223;

    // Exit status: 0 normal end, 1 a fault or fatal load error, 2 bad arguments.
    static int Main(const std::vector<std::string>& args, const SceneBuilder& buildScene);
    static int RunGame(const AppOptions& options, const SceneBuilder& buildScene);
    static int RunPrefs(const AppOptions& options);

private:
    static std::int64_t RunFrames(Engine& engine, const AppOptions& options);
    static bool ShouldStop(const Engine& engine, const AppOptions& options, std::int64_t framesRun);
};

} // namespace engine
