#include "engine/platform/Application.h"

#include <chrono>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

bool PrepareDataDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "spearfight: cannot create the data folder " << dir.string() << ": " << error.message()
                  << "\n";
        return false;
    }
    return true;
}

std::uint64_t SeedFor(const AppOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    if (options.headless) {
        return Application::DefaultHeadlessSeed;
    }
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Keeps the process-wide services (logs, store) open for one run and closes them in reverse order.
class RunServices {
public:
    bool Open(const std::filesystem::path& dataDir) {
        Log::OpenFile(dataDir / "game.log");
        AnalyticsLog::Open(dataDir / "analytics.log");
        if (!_store.Open(dataDir / "prefs.db")) {
            std::cerr << "spearfight: cannot open the settings store in " << dataDir.string() << "\n";
            return false;
        }
        Prefs::Install(&_store);
        return true;
    }
    ~RunServices() {
        Prefs::Install(nullptr);
        _store.Close();
        AnalyticsLog::Close();
        Log::CloseFile();
    }

private:
    PrefsStore _store;
};

} // namespace

int Application::Main(const std::vector<std::string>& args, const SceneBuilder& buildScene) {
    CommandLineResult parsed = CommandLine::Parse(args);
    if (parsed.helpRequested) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "spearfight: " << parsed.error << "\n" << CommandLine::Usage();
        return 2;
    }
    switch (parsed.options->command) {
    case AppOptions::Command::Prefs:
        return RunPrefs(*parsed.options);
    case AppOptions::Command::Assets:
        std::cerr << "spearfight: the resource packages are not built yet, there is nothing to list\n";
        return 1;
    case AppOptions::Command::Play:
        break;
    }
    return RunGame(*parsed.options, buildScene);
}

int Application::RunPrefs(const AppOptions& options) {
    std::filesystem::path dir = CommandLine::DataDirectory(options);
    if (!PrepareDataDirectory(dir)) {
        return 1;
    }
    Log::SetConsoleLevel(LogLevel::Warning);
    PrefsStore store;
    if (!store.Open(dir / "prefs.db")) {
        std::cerr << "spearfight: cannot open the settings store in " << dir.string() << "\n";
        return 1;
    }
    return RunPrefsCommand(store, options.commandArgs, std::cout, std::cerr);
}

bool Application::ShouldStop(const Engine& engine, const AppOptions& options, std::int64_t framesRun) {
    if (engine.QuitRequested()) {
        return true;
    }
    if (options.frames) {
        return framesRun >= *options.frames;
    }
    if (options.seconds) {
        return engine.Clock().Time() + 1e-9 >= *options.seconds;
    }
    return false;
}

int Application::RunGame(const AppOptions& options, const SceneBuilder& buildScene) {
    std::filesystem::path dataDir = CommandLine::DataDirectory(options);
    if (!PrepareDataDirectory(dataDir)) {
        return 1;
    }
    RunServices services;
    if (!services.Open(dataDir)) {
        return 1;
    }
    Random::Shared().Seed(SeedFor(options));
    if (options.now) {
        LocalClock::Shared().SetOverride(*options.now);
    }
    ErrorReporter::SetStrict(options.strict);
    ErrorReporter::ResetCount();

    try {
        Engine engine;
        engine.AddStageHandler(FrameStage::Input, [&engine] {
            LocalClock::Shared().Advance(engine.Clock().UnscaledDeltaTime());
        });
        buildScene(engine, options);
        std::int64_t framesRun = 0;
        while (!ShouldStop(engine, options, framesRun)) {
            engine.Frame(HeadlessFrameTime);
            ++framesRun;
        }
        Log::Info("run ended after {} frames, {:.2f} s of game time", framesRun, engine.Clock().Time());
    } catch (const std::exception& e) {
        Log::Error("fatal: {}", e.what());
        std::cerr << "spearfight: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace engine
