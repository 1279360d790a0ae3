/*
 * Replays pointer and back key events from a text script, one event per line with its frame number
 * first. Loading parses the whole text into a list ordered by frame; Attach then has Apply run in
 * each input stage, where it feeds the events that are due to Input. Positions are written in
 * design units and converted to pixels only when fed. A tap names an object instead of a position,
 * is located at that moment, and is released one frame later.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/PrintableText.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFit.h"

namespace engine {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Far outside any screen, yet small enough that no screen conversion overflows.
constexpr double MaxCoordinate = 1e9;

// Shared by all ScriptedInput objects, and empty until SetElementLocator is called.
ScriptedInput::ElementLocator& Locator() {
    static ScriptedInput::ElementLocator locator;
    return locator;
}

// Splits off the first word (runs of spaces or tabs separate words).
std::string_view TakeWord(std::string_view& rest) {
    // From " 12 tap A/B" this returns "12" and leaves " tap A/B". With nothing left it returns an
    // empty word, which callers report as a missing part.
    rest = NumberText::Trim(rest);
    std::size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::optional<ScriptedInput::Kind> KindOf(std::string_view word) {
    using Kind = ScriptedInput::Kind;
    if (word == "down") {
        return Kind::Down;
    }
    if (word == "move") {
        return Kind::Move;
    }
    if (word == "up") {
        return Kind::Up;
    }
    if (word == "tap") {
        return Kind::Tap;
    }
    if (word == "back") {
        return Kind::Back;
    }
    return std::nullopt;
}

// Any finite number; one beyond the float range is held at the far edge rather than refused.
std::optional<float> ParseCoordinate(std::string_view word) {
    const std::optional<double> value = NumberText::ParseDouble(word);
    if (!value) {
        return std::nullopt;
    }
    // Clamped before the cast, because converting a double beyond the float range is undefined;
    // 1e300 becomes 1e9.
    return static_cast<float>(std::clamp(*value, -MaxCoordinate, MaxCoordinate));
}

// Why the file at path cannot be a script, or an empty text.
std::string RefusalOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return error.message();
    }
    // The type is tested before LoadFile opens the path: opening a pipe can block until something
    // writes to it, and a device may never reach an end.
    switch (status.type()) {
    case std::filesystem::file_type::regular:
        break;
    case std::filesystem::file_type::directory:
        return "it is a folder, not a file";
    case std::filesystem::file_type::fifo:
        return "it is a pipe (FIFO), not a regular file";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "it is a device, not a regular file";
    default:
        return "it is not a regular file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return error.message();
    }
    if (size > ScriptedInput::MaxFileBytes) {
        return fmt::format("it holds {} bytes, more than the {} bytes an input script may have", size,
                           ScriptedInput::MaxFileBytes);
    }
    return {};
}

// Parses one line that holds an event; returns the fault, or an empty text.
std::string ParseEvent(std::string_view line, std::uint64_t previousFrame, ScriptedInput::Event& event) {
    std::string_view rest = line;
    std::string_view frameWord = TakeWord(rest);
    std::optional<long long> frame = NumberText::ParseInt64(frameWord);
    // A negative number must go before the cast below, which would turn -1 into a huge frame.
    if (!frame || *frame < 0) {
        return fmt::format("'{}' is not a frame number", frameWord);
    }
    event.frame = static_cast<std::uint64_t>(*frame);
    // Equal frames pass, so several events may share a frame; they are fed in the order of their
    // lines.
    if (event.frame < previousFrame) {
        return fmt::format("frame {} comes after frame {}; frames must ascend", event.frame, previousFrame);
    }
    std::string_view kindWord = TakeWord(rest);
    std::optional<ScriptedInput::Kind> kind = KindOf(kindWord);
    if (!kind) {
        return kindWord.empty()
                   ? std::string("an event is missing after the frame number")
                   : fmt::format("unknown event '{}' (expected down, move, up, tap or back)", kindWord);
    }
    event.kind = *kind;
    switch (*kind) {
    case ScriptedInput::Kind::Back:
        break;
    case ScriptedInput::Kind::Tap:
        // The whole remainder is the path, so object names may contain spaces. Clearing rest
        // afterwards keeps the check for trailing text from refusing it.
        event.path = std::string(NumberText::Trim(rest));
        rest = {};
        if (event.path.empty()) {
            return "tap needs an object path";
        }
        break;
    // Down, move and up share the same form: x and y in design units.
    default: {
        std::string_view xWord = TakeWord(rest);
        std::string_view yWord = TakeWord(rest);
        std::optional<float> x = ParseCoordinate(xWord);
        std::optional<float> y = ParseCoordinate(yWord);
        if (!x || !y) {
            return fmt::format("{} needs two numbers x and y, got '{} {}'", kindWord, xWord, yWord);
        }
        event.position = {*x, *y};
        break;
    }
    }
    // Catches extra words, as in "12 back now", which reports 'now'.
    if (!NumberText::Trim(rest).empty()) {
        return fmt::format("unexpected '{}' at the end", NumberText::Trim(rest));
    }
    return {};
}

} // namespace

bool ScriptedInput::LoadText(std::string_view text, std::string_view sourceName, std::string& error) {
    // The mark would otherwise stand in front of the first line and hide its '#' or spoil its
    // frame number.
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    // Filled apart from _events, so a script with a fault leaves the one loaded earlier, and its
    // progress, untouched.
    std::vector<Event> events;
    std::uint64_t previousFrame = 0;
    int lineNumber = 0;
    // The bound is <= so that a last line without a newline is read; its end is text.size(), which
    // moves start past the bound. For "a\nb" start goes 0, 2, 4. An empty text gives one blank
    // line and loads as a script with no events.
    for (std::size_t start = 0; start <= text.size();) {
        ++lineNumber;
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = NumberText::Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        Event event;
        // Kept for Feed, which names the line when a tap finds no element.
        event.line = lineNumber;
        if (std::string fault = ParseEvent(line, previousFrame, event); !fault.empty()) {
            error = PrintableText::Of(fmt::format("{}:{}: {}: \"{}\"", sourceName, lineNumber, fault, line));
            return false;
        }
        previousFrame = event.frame;
        events.push_back(std::move(event));
    }
    _events = std::move(events);
    _next = 0;
    _pendingRelease.reset();
    return true;
}

bool ScriptedInput::LoadFile(const std::filesystem::path& path, std::string& error) {
    const std::string name = PrintableText::Of(path.string());
    if (std::string refusal = RefusalOf(path); !refusal.empty()) {
        error = fmt::format("cannot read input script '{}': {}", name, refusal);
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("cannot read input script '{}'", name);
        return false;
    }
    // One byte past the limit tells a file that grew after it was measured.
    std::string text(MaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer is the normal case: read then reports failure, and gcount
    // tells how many bytes really came.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxFileBytes) {
        error = fmt::format("cannot read input script '{}': it holds more than the {} bytes an input script "
                            "may have",
                            name, MaxFileBytes);
        return false;
    }
    // Takes the raw path and not name, since LoadText puts its whole message through PrintableText
    // itself.
    return LoadText(text, path.string(), error);
}

void ScriptedInput::Apply(std::uint64_t frame) {
    // The release goes before this frame's events because Input ignores a press while the pointer
    // is held. With taps in frames 10 and 11, frame 11 first lifts the one and then presses the
    // other.
    if (_pendingRelease && _pendingRelease->frame <= frame) {
        Input::PointerUp(_pendingRelease->screen);
        _pendingRelease.reset();
    }
    // Uses <= so that overdue events are caught up in order: if the first call is for frame 8,
    // events of frames 3 and 5 are both fed in it.
    while (_next < _events.size() && _events[_next].frame <= frame) {
        Feed(_events[_next], frame);
        ++_next;
    }
}

void ScriptedInput::Attach(Engine& engine) {
    // The handler holds this object and the engine by address, so this object must stay alive and
    // in place as long as the engine may run it.
    engine.AddStageHandler(FrameStage::Input, [this, &engine] { Apply(engine.Clock().FrameCount()); });
}

void ScriptedInput::Feed(const Event& event, std::uint64_t frame) {
    // Fetched at each event, so a script follows the screen fit in force when the event is fed.
    const ScreenFit fit = ScreenFit::Current();
    switch (event.kind) {
    case Kind::Down:
        Input::PointerDown(fit.DesignToScreenPoint(event.position));
        break;
    case Kind::Move:
        Input::PointerMove(fit.DesignToScreenPoint(event.position));
        break;
    case Kind::Up:
        Input::PointerUp(fit.DesignToScreenPoint(event.position));
        break;
    case Kind::Back:
        Input::BackPressed();
        break;
    case Kind::Tap: {
        // Located now and not at load, so a script may tap objects that are created while it runs.
        std::optional<Vec2> design = LocateElement(event.path);
        if (!design) {
            // A failed tap is only logged; it sends no press and leaves no release pending, and
            // the script goes on.
            Log::Error("scripted tap on line {}: no active element at '{}'", event.line, event.path);
            break;
        }
        Vec2 screen = fit.DesignToScreenPoint(*design);
        Input::PointerMove(screen);
        Input::PointerDown(screen);
        // Counted from the frame being run, not the scripted one. Releasing at once would clear
        // the held state before game code in this frame could see it.
        _pendingRelease = PendingRelease{screen, frame + 1};
        break;
    }
    }
}

void ScriptedInput::SetElementLocator(ElementLocator locator) {
    // Setting an empty locator brings back the search in the scene.
    Locator() = std::move(locator);
}

std::optional<Vec2> ScriptedInput::LocateSceneObject(std::string_view path) {
    Engine* engine = Engine::TryGet();
    GameObject* object = engine != nullptr ? engine->GetScene().Find(path) : nullptr;
    // An inactive object counts as not found, even when it is inactive only through a parent.
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return std::nullopt;
    }
    Vec3 world = object->GetTransform().Position();
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        // Without a camera world units are taken as design units, which matches what
        // Input::GetPointerWorldPosition returns in that case.
        return world.XY();
    }
    // Goes from world through screen pixels to design units, the unit that Feed expects from
    // either locator.
    return ScreenFit::Current().ScreenToDesignPoint(camera->WorldToScreenPoint(world).XY());
}

std::optional<Vec2> ScriptedInput::LocateElement(std::string_view path) {
    const ElementLocator& locator = Locator();
    return locator ? locator(path) : LocateSceneObject(path);
}

} // namespace engine
