/*
 * Turns the arguments into AppOptions or an error text, and works out the paths that follow from
 * them. Parse looks each word up in two tables, one for plain switches and one for options with a
 * value, whose entries bring their own parser and a description for the error message. Rules
 * between options are checked after the last word, so their order is free. The result holds
 * options only on success; a caller asks for help first, then for options, and otherwise shows the
 * error.
 */
#include "engine/platform/CommandLine.h"

#include <cstdlib>
#include <fmt/format.h>
#include <functional>
#include <map>

#include "engine/core/NumberText.h"
#include "engine/core/PrintableText.h"

namespace engine {

namespace {

// Keeps a reference to the arguments, so they must outlive it. After Next, index stands on the
// first unread word; Next does no bounds check, so Done must be asked first.
struct Cursor {
    const std::vector<std::string>& args;
    std::size_t index = 0;

    bool Done() const { return index >= args.size(); }
    const std::string& Next() { return args[index++]; }
};

std::optional<std::string> TakeValue(Cursor& cursor, const std::string& option, std::string& error) {
    if (cursor.Done()) {
        error = option + " needs a value";
        return std::nullopt;
    }
    // The next word is taken whatever it looks like: in "--seed -5" the -5 gets as far as the seed
    // parser, which refuses it.
    return cursor.Next();
}

bool ParseWindowSize(const std::string& text, AppOptions& options) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    auto width = NumberText::ParseInt(std::string_view(text).substr(0, x));
    auto height = NumberText::ParseInt(std::string_view(text).substr(x + 1));
    // Both numbers are checked before either is stored: "540x960" gives 540 and 960, while
    // "540x32" is refused and leaves the default size alone.
    if (!width || !height || *width < 64 || *height < 64 || *width > 16384 || *height > 16384) {
        return false;
    }
    options.windowWidth = *width;
    options.windowHeight = *height;
    return true;
}

// Options that take a value: each parser returns false when the value is bad, and `expected` says what a
// good one looks like.
struct ValueOption {
    std::function<bool(const std::string&, AppOptions&)> parse;
    std::string expected;
};

// Built on the first call and shared from then on. Some parsers store a value before they judge
// it; that has no effect, because Parse drops the options when a parser returns false.
const std::map<std::string, ValueOption>& ValueOptions() {
    static const std::map<std::string, ValueOption> options = {
        {"--data-dir",
         {[](const std::string& v, AppOptions& o) {
              o.dataDir = v;
              return !v.empty();
          },
          "a folder"}},
        {"--frames",
         {[](const std::string& v, AppOptions& o) {
              auto n = NumberText::ParseInt64(v);
              o.frames = n.value_or(0);
              return n && *n >= 0 && *n <= CommandLine::MaxFrames;
          },
          fmt::format("a whole number of frames from 0 to {} (one day at 60 frames a second)",
                      CommandLine::MaxFrames)}},
        {"--seconds",
         {[](const std::string& v, AppOptions& o) {
              auto s = NumberText::ParseDouble(v);
              o.seconds = s.value_or(0);
              // NaN fails the first comparison, so it is refused like a negative number.
              return s && *s >= 0 && *s <= CommandLine::MaxSeconds;
          },
          fmt::format("a number of seconds of game time from 0 to {} (one day)", CommandLine::MaxSeconds)}},
        {"--seed",
         {[](const std::string& v, AppOptions& o) {
              auto n = NumberText::ParseInt64(v);
              // Read as a signed number, so seeds end at the largest signed 64-bit value.
              o.seed = static_cast<std::uint64_t>(n.value_or(0));
              return n && *n >= 0;
          },
          "a whole number from 0 up"}},
        {"--now",
         {[](const std::string& v, AppOptions& o) {
              o.now = DateTime::Parse(v);
              return o.now.has_value();
          },
          "a local time as \"yyyy-MM-dd HH:mm:ss\", e.g. \"2026-03-01 08:30:00\""}},
        {"--input",
         {[](const std::string& v, AppOptions& o) {
              o.inputFile = v;
              return !v.empty();
          },
          "a script file"}},
        {"--screenshot",
         {[](const std::string& v, AppOptions& o) {
              o.screenshot = v;
              return !v.empty();
          },
          "a PNG file to write"}},
        {"--screenshot-every",
         {[](const std::string& v, AppOptions& o) {
              auto n = NumberText::ParseInt(v);
              o.screenshotEvery = n.value_or(0);
              // Zero must be refused, since the frame loop takes the frame number modulo this
              // value.
              return n && *n > 0;
          },
          "a whole number of frames from 1 up"}},
        {"--levels",
         {[](const std::string& v, AppOptions& o) {
              auto n = NumberText::ParseInt(v);
              o.levels = n.value_or(0);
              return n && *n > 0;
          },
          "a whole number of levels from 1 up"}},
        {"--window", {ParseWindowSize, "WIDTHxHEIGHT, each from 64 to 16384, e.g. 540x960"}},
    };
    return options;
}

const std::map<std::string, bool AppOptions::*>& FlagOptions() {
    // Pointers to members let Parse set any switch with one statement; a new switch needs its
    // field, an entry here and a line in Usage.
    static const std::map<std::string, bool AppOptions::*> flags = {
        {"--headless", &AppOptions::headless}, {"--strict", &AppOptions::strict},
        {"--autoplay", &AppOptions::autoplay}, {"--debug-physics", &AppOptions::debugPhysics},
        {"--show-fps", &AppOptions::showFps},
    };
    return flags;
}

} // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions options;
    Cursor cursor{args};
    while (!cursor.Done()) {
        const std::string& word = cursor.Next();
        // Help ends parsing at once, so what follows it is not looked at. An error in an earlier
        // word still wins: "--bogus --help" reports --bogus.
        if (word == "--help" || word == "-h") {
            result.helpRequested = true;
            return result;
        }
        if (auto flag = FlagOptions().find(word); flag != FlagOptions().end()) {
            options.*(flag->second) = true;
            continue;
        }
        if (auto parser = ValueOptions().find(word); parser != ValueOptions().end()) {
            auto value = TakeValue(cursor, word, result.error);
            // TakeValue has already written the message into result.error.
            if (!value) {
                return result;
            }
            if (!parser->second.parse(*value, options)) {
                // The value is free text from outside and goes through PrintableText before it is
                // shown; the option name matched a table entry and needs no such step.
                result.error = fmt::format("bad value for {}: \"{}\" (expected {})", word,
                                           PrintableText::Of(*value), parser->second.expected);
                return result;
            }
            continue;
        }
        if (word == "prefs" || word == "assets") {
            options.command = word == "prefs" ? AppOptions::Command::Prefs : AppOptions::Command::Assets;
            // index is already past the command word: "--data-dir d prefs get k" leaves {"get",
            // "k"}. These words are not parsed here, so options such as --data-dir must come
            // before the command.
            options.commandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(cursor.index), args.end());
            break;
        }
        result.error = "unknown argument \"" + PrintableText::Of(word) + "\"";
        return result;
    }
    // These checks also apply when a command word ended the loop.
    if (options.frames && options.seconds) {
        result.error = "--frames and --seconds cannot be used together";
        return result;
    }
    if (options.screenshotEvery && !options.screenshot) {
        result.error = "--screenshot-every goes with --screenshot";
        return result;
    }
    if (options.levels && !options.autoplay) {
        result.error = "--levels goes with --autoplay";
        return result;
    }
    // The one place where options are set, so their presence means that every check has passed.
    result.options = std::move(options);
    return result;
}

std::string CommandLine::Usage() {
    // Written by hand apart from the tables, so a change to an option, a limit or the default
    // window size has to be repeated here.
    return "usage: spearfight [OPTIONS]\n"
           "  --headless                  no window, no sound device, fixed 1/60 s frames\n"
           "  --data-dir DIR              where prefs.db, game.log and analytics.log live\n"
           "  --frames N | --seconds S    stop after N frames or S seconds of game time (at most one day)\n"
           "  --seed N                    seed the random source\n"
           "  --now \"yyyy-MM-dd HH:mm:ss\" start the local clock at this time\n"
           "  --input FILE                replay scripted pointer and key events\n"
           "  --autoplay [--levels N]     a bot plays battles\n"
           "  --screenshot FILE           write the last frame as PNG on exit\n"
           "  --screenshot-every N        also write every Nth frame as FILE-<frame>.png\n"
           "  --window WxH                window size (default 540x960)\n"
           "  --strict                    a fault in game code fails the run\n"
           "  --debug-physics             draw colliders and joints\n"
           "  --show-fps                  show the frame rate in the top left corner\n"
           "spearfight [--data-dir DIR] prefs dump | get KEY | set [--int|--float|--string] KEY VALUE | "
           "reset\n"
           "spearfight assets list\n";
}

std::filesystem::path CommandLine::BurstScreenshotPath(const std::filesystem::path& screenshot,
                                                       std::uint64_t frame) {
    std::filesystem::path path = screenshot;
    // The picture stays in the same folder: shots/run.png at frame 42 becomes
    // shots/run-000042.png. Six digits keep the files in order by name up to frame 999999; later
    // numbers simply grow longer.
    path.replace_filename(
        fmt::format("{}-{:06}{}", screenshot.stem().string(), frame, screenshot.extension().string()));
    return path;
}

// The option wins, then XDG_DATA_HOME, then HOME, with an empty variable treated as unset. A HOME
// of /home/user gives /home/user/.local/share/spearfight. The folder is only named here, not
// created.
std::filesystem::path CommandLine::DataDirectory(const AppOptions& options) {
    if (options.dataDir) {
        return *options.dataDir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "spearfight";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "spearfight";
    }
    // The last resort is relative, so it depends on the directory the program was started in.
    return "spearfight-data";
}

} // namespace engine
