#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Engine;

// Replays pointer and back-key events from a script, for tests and the --input option. One event per line,
// frame numbers ascending (several events may share a frame); a leading UTF-8 byte-order mark, blank lines
// and lines starting with '#' are skipped:
//   "<frame> down|move|up <x> <y>"   the pointer, at a point in design units (any finite numbers; far
//                                    off-screen values are held at 1e9)
//   "<frame> tap <path>"             press on the centre of the interface element at that object path, and
//                                    release there one frame later
//   "<frame> back"                   the back key
// Events of frame N are fed to Input in the input stage of the frame whose counter is N (the first frame
// is 1; frame 0 means the first frame as well).
class ScriptedInput {
public:
    enum class Kind { Down, Move, Up, Tap, Back };

    struct Event {
        std::uint64_t frame = 0;
        Kind kind = Kind::Move;
        Vec2 position;    // design units (down, move, up)
        std::string path; // tap
        int line = 0;
    };

    // Finds where an element is, in design units, or nullopt when there is no such element.
    using ElementLocator = std::function<std::optional<Vec2>(std::string_view path)>;

    // A script is small; a bigger file is a mistake (or a device) that must not be read into memory.
    static constexpr std::uintmax_t MaxFileBytes = 16 * 1024 * 1024;

    // Replaces the script. On a bad line nothing is loaded and `error` names the source, the line and the
    // fault, with control characters escaped.
    bool LoadText(std::string_view text, std::string_view sourceName, std::string& error);
    // Only a regular file of at most MaxFileBytes; anything else is refused with the path and the reason.
    bool LoadFile(const std::filesystem::path& path, std::string& error);

    const std::vector<Event>& Events() const { return _events; }
    // Every event fed, the releases of taps included.
    bool Finished() const { return _next == _events.size() && !_pendingRelease; }

    // Feeds the events due by this frame to Input.
    void Apply(std::uint64_t frame);
    // Applies the script in the engine's input stage, frame after frame.
    void Attach(Engine& engine);

    // The interface layer sets how a tap path is found; until then (or after a reset to null) a path names a
    // scene object, whose world position is seen through the main camera.
    static void SetElementLocator(ElementLocator locator);
    static std::optional<Vec2> LocateElement(std::string_view path);
    // The default: the active scene object at that path, seen through the main camera, in design units.
    static std::optional<Vec2> LocateSceneObject(std::string_view path);

private:
    struct PendingRelease {
        Vec2 screen;
        std::uint64_t frame;
    };

    void Feed(const Event& event, std::uint64_t frame);

    std::vector<Event> _events;
    std::size_t _next = 0;
    std::optional<PendingRelease> _pendingRelease;
};

} // namespace engine
