#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

// What the command line asks for.
struct AppOptions {
    enum class Command { Play, Prefs, Assets };

    Command command = Command::Play;
    std::vector<std::string> commandArgs;

    bool headless = false;
    bool strict = false;
    bool autoplay = false;
    bool debugPhysics = false;
    bool showFps = false;
    std::optional<int> levels;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;
    std::optional<DateTime> now;
    std::optional<std::filesystem::path> inputFile;
    std::optional<std::filesystem::path> screenshot;
    // With screenshot: also every this many frames, a burst to look at motion frame by frame.
    std::optional<int> screenshotEvery;
    int windowWidth = 540;
    int windowHeight = 960;
};

struct CommandLineResult {
    std::optional<AppOptions> options;
    std::string error;
    bool helpRequested = false;
};

class CommandLine {
public:
    // A run stops within one day of game time: beyond that a typo, not a plan.
    static constexpr double MaxSeconds = 24.0 * 60.0 * 60.0;
    static constexpr std::int64_t MaxFrames = 24LL * 60 * 60 * 60;

    static CommandLineResult Parse(const std::vector<std::string>& args);
    static std::string Usage();
    // Where the game keeps its files: --data-dir, else $XDG_DATA_HOME/spearfight, else
    // ~/.local/share/spearfight, else ./spearfight-data.
    static std::filesystem::path DataDirectory(const AppOptions& options);
    // Where a burst writes the frame: the screenshot's name with the frame number, "shot.png" giving
    // "shot-000120.png" for frame 120.
    static std::filesystem::path BurstScreenshotPath(const std::filesystem::path& screenshot,
                                                     std::uint64_t frame);
};

} // namespace engine
