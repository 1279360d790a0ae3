/*
 * Takes the program from its arguments to an exit status. Main hands over to the prefs command,
 * the assets command or the game. The game opens the lock, logs and store, then display, input and
 * audio, and last the engine, which it runs frame by frame until a stop condition holds. Locals
 * are destroyed in reverse order of declaration, and the teardown depends on that: moving one
 * changes what is still open when another closes.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/assets/AssetsCommand.h"
#include "engine/assets/PackageFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsDebugOverlay.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Display.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/PrefsRepair.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

bool PrepareDataDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    // A folder that already exists is no error. Problems go to the terminal because game.log,
    // which lies in this folder, cannot be open yet.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "spearfight: cannot create the data folder " << dir.string() << ": " << error.message()
                  << "\n";
        return false;
    }
    return true;
}

// A given seed wins. Without one, headless runs share a fixed seed and so can be repeated, while
// windowed runs take clock ticks and differ.
std::uint64_t SeedFor(const AppOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    if (options.headless) {
        return Application::DefaultHeadlessSeed;
    }
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The folder is locked before anything in it is opened, so a second copy leaves even the logs alone.
int LockDataDirectory(DataFolderLock& lock, const std::filesystem::path& dir) {
    switch (lock.Acquire(dir)) {
    case DataFolderLock::Result::Held:
        return Application::ExitNormal;
    case DataFolderLock::Result::InUse:
        std::cerr << "spearfight: " << lock.Problem() << "\n";
        return Application::ExitFolderInUse;
    case DataFolderLock::Result::Unavailable:
        // Failing to lock is not the same as finding the folder in use: the run goes on with a
        // warning, without protection from a second copy.
        Log::Warning("data folder not locked: {}", lock.Problem());
        return Application::ExitNormal;
    }
    return Application::ExitNormal;
}

// Says on the terminal what the store could not do; the store has logged it too.
int ReportStore(const PrefsStore& store) {
    // A read-only store is worth a warning but lets the run go on; an unexpected or unavailable
    // one ends it with ExitFault.
    switch (store.CurrentState()) {
    case PrefsStore::State::Writable:
    case PrefsStore::State::Closed:
        return Application::ExitNormal;
    case PrefsStore::State::ReadOnly:
        std::cerr << "spearfight: warning: " << store.Problem() << "\n";
        return Application::ExitNormal;
    case PrefsStore::State::Unexpected:
        std::cerr << "spearfight: the settings store is kept as it is and not used: " << store.Problem()
                  << "\n";
        return Application::ExitFault;
    case PrefsStore::State::Unavailable:
        std::cerr << "spearfight: cannot open the settings store: " << store.Problem() << "\n";
        return Application::ExitFault;
    }
    return Application::ExitFault;
}

// Keeps the process-wide services (lock, logs, store) open for one run and closes them in reverse order.
class RunServices {
public:
    // An exit status: ExitNormal when the run can go on.
    int Open(const std::filesystem::path& dataDir, const PrefSchema& knownPrefs) {
        // After an early return the destructor still runs every closing step, also for services
        // that were not opened.
        if (int status = LockDataDirectory(_lock, dataDir); status != Application::ExitNormal) {
            return status;
        }
        Log::OpenFile(dataDir / "game.log");
        // The result is ignored: a run without an analytics file is still a run.
        AnalyticsLog::Open(dataDir / "analytics.log");
        _store.Open(dataDir / "prefs.db");
        if (int status = ReportStore(_store); status != Application::ExitNormal) {
            return status;
        }
        // Repaired before it is installed, so code reading through Prefs finds values already
        // checked against the schema.
        PrefsRepair::Apply(_store, knownPrefs);
        Prefs::Install(&_store);
        return Application::ExitNormal;
    }
    ~RunServices() {
        // Detached before the store closes, so Prefs does not keep a pointer to a closed store.
        // The log file closes last of the four, and the lock, being the first member, is released
        // after the store is destroyed.
        Prefs::Install(nullptr);
        _store.Close();
        AnalyticsLog::Close();
        Log::CloseFile();
    }

private:
    DataFolderLock _lock;
    PrefsStore _store;
};

bool IsReadOnlyPrefsCommand(const std::vector<std::string>& args) {
    // An empty command or an unknown word counts as writing, and so takes the lock.
    return !args.empty() && (args[0] == "dump" || args[0] == "get");
}

} // namespace

int Application::Main(const std::vector<std::string>& args, const SceneBuilder& buildScene,
                      const PrefSchema& knownPrefs) {
    CommandLineResult parsed = CommandLine::Parse(args);
    // Comes before the options check, because a help result carries no options and would be
    // reported as bad arguments.
    if (parsed.helpRequested) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "spearfight: " << parsed.error << "\n" << CommandLine::Usage();
        return ExitBadArguments;
    }
    switch (parsed.options->command) {
    case AppOptions::Command::Prefs:
        return RunPrefs(*parsed.options, knownPrefs);
    case AppOptions::Command::Assets:
        // Needs neither data folder, lock nor store, so none is opened.
        return AssetsCommand::Run(parsed.options->commandArgs, PackageFiles::Directory(), std::cout,
                                  std::cerr);
    case AppOptions::Command::Play:
        break;
    }
    return RunGame(*parsed.options, buildScene, knownPrefs);
}

// dump and get only read: they work beside a running game, in a read-only folder and on a full disk.
int Application::RunPrefs(const AppOptions& options, const PrefSchema& knownPrefs) {
    std::filesystem::path dir = CommandLine::DataDirectory(options);
    Log::SetConsoleLevel(LogLevel::Warning);
    const bool readOnly = IsReadOnlyPrefsCommand(options.commandArgs);
    // Declared outside the block and ahead of the store, so it is held until the command has
    // finished and the store is gone.
    DataFolderLock lock;
    if (!readOnly) {
        if (!PrepareDataDirectory(dir)) {
            return ExitFault;
        }
        if (int status = LockDataDirectory(lock, dir); status != ExitNormal) {
            return status;
        }
    }
    PrefsStore store;
    store.Open(dir / "prefs.db", readOnly ? PrefsStore::Access::ReadOnly : PrefsStore::Access::ReadWrite);
    // For dump and get the read-only state is what was asked for, so it goes unmentioned. For set
    // or reset it is reported as a warning, and the command still runs.
    if (store.CurrentState() != PrefsStore::State::ReadOnly || !readOnly) {
        if (int status = ReportStore(store); status != ExitNormal) {
            return status;
        }
    }
    return RunPrefsCommand(store, knownPrefs, options.commandArgs, std::cout, std::cerr);
}

// Headless frames are a fixed 1/60 s; windowed frames take the real time, paced to the target frame rate.
std::int64_t Application::RunFrames(Engine& engine, const AppOptions& options) {
    using Clock = std::chrono::steady_clock;
    std::int64_t framesRun = 0;
    // Taken right before the loop, so the first windowed frame does not count the time spent
    // building the scene.
    Clock::time_point last = Clock::now();
    while (!ShouldStop(engine, options, framesRun)) {
        if (options.headless) {
            engine.Frame(HeadlessFrameTime);
        } else {
            Clock::time_point now = Clock::now();
            engine.Frame(std::chrono::duration<double>(now - last).count());
            last = now;
            auto budget = std::chrono::duration<double>(1.0 / std::max(1, engine.TargetFrameRate()));
            // The wait is measured from the start of the frame. At 60 frames a second the budget
            // is about 16.7 ms: a frame that took 10 ms sleeps 6.7, and one that took 20 ms does
            // not sleep, its full length going into the next frame's time.
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(budget));
        }
        ++framesRun;
    }
    return framesRun;
}

bool Application::ShouldStop(const Engine& engine, const AppOptions& options, std::int64_t framesRun) {
    if (engine.QuitRequested()) {
        return true;
    }
    if (options.frames) {
        // Asked before each frame, so a limit of 0 runs none.
        return framesRun >= *options.frames;
    }
    if (options.seconds) {
        // Sixty steps of 1/60 s can add up to slightly less than 1; without the margin a limit of
        // one second could run a 61st frame.
        return engine.Clock().Time() + 1e-9 >= *options.seconds;
    }
    return false;
}

int Application::RunGame(const AppOptions& options, const SceneBuilder& buildScene,
                         const PrefSchema& knownPrefs) {
    std::filesystem::path dataDir = CommandLine::DataDirectory(options);
    if (!PrepareDataDirectory(dataDir)) {
        return ExitFault;
    }
    // Declared ahead of everything below, so logs and store are still open while the engine, audio
    // and display shut down.
    RunServices services;
    if (int status = services.Open(dataDir, knownPrefs); status != ExitNormal) {
        return status;
    }
    // Seeded before the scene is built, since building it may already draw random numbers.
    Random::Shared().Seed(SeedFor(options));
    if (options.now) {
        LocalClock::Shared().SetOverride(*options.now);
    }
    ErrorReporter::SetStrict(options.strict);
    // The count is shared by the whole process; a second run must not start with the faults of the
    // first.
    ErrorReporter::ResetCount();

    Display display;
    if (!display.Open(options.headless, options.windowWidth, options.windowHeight,
                      options.screenshot.has_value())) {
        std::cerr << "spearfight: " << display.LastError()
                  << (options.headless ? "\n" : " (no display? try --headless)\n");
        return 1;
    }
    // Lives outside the try block because the engine it is attached to must be destroyed first.
    ScriptedInput script;
    if (options.inputFile) {
        std::string error;
        if (!script.LoadFile(*options.inputFile, error)) {
            std::cerr << "spearfight: " << error << "\n";
            return 2;
        }
    }
    Input::Reset();
    // Opened after the display and closed before it; the engine (and its sound sources) goes first.
    AudioSystem::Open(options.headless);
    struct AudioSession {
        // A destructor closes the audio on every way out, early returns and exceptions included.
        ~AudioSession() { AudioSystem::Close(); }
    } audioSession;

    try {
        // Created inside the try block, so it is already destroyed when the handler below reports
        // an exception. The stage handlers hold references to locals that outlive it.
        Engine engine;
        engine.AddStageHandler(FrameStage::Input, [&engine] {
            // Unscaled time keeps the local clock running at normal speed when game time is slowed
            // or paused.
            LocalClock::Shared().Advance(engine.Clock().UnscaledDeltaTime());
        });
        display.Attach(engine);
        if (options.inputFile) {
            script.Attach(engine);
        }
        buildScene(engine, options);
        // The handler reads options.screenshot and divides by the interval. CommandLine::Parse
        // guarantees a path and an interval above 0; a caller that fills AppOptions itself must do
        // the same.
        if (options.screenshotEvery) {
            // After the display's own render handler, so the frame is drawn when it is saved.
            engine.AddStageHandler(FrameStage::Render, [&engine, &display, &options] {
                std::uint64_t frame = engine.Clock().FrameCount();
                if (frame % static_cast<std::uint64_t>(*options.screenshotEvery) == 0) {
                    // With an interval of 10, frames 10, 20, 30 and so on are saved. A failed
                    // write here does not end the run, unlike that of the final screenshot.
                    display.SaveScreenshot(CommandLine::BurstScreenshotPath(*options.screenshot, frame));
                }
            });
        }
        if (options.debugPhysics) {
            engine.GetScene().CreateObject("PhysicsDebug")->AddComponent<PhysicsDebugOverlay>();
        }
        std::int64_t framesRun = RunFrames(engine, options);
        Log::Info("run ended after {} frames, {:.2f} s of game time", framesRun, engine.Clock().Time());
        if (options.screenshot && !display.SaveScreenshot(*options.screenshot)) {
            std::cerr << "spearfight: screenshot not written: " << display.LastError() << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        Log::Error("fatal: {}", e.what());
        std::cerr << "spearfight: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace engine
