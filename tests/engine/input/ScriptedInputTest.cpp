/*
 * Covers a text script of input events from its parsing to its replay. The first tests read text
 * or files into a ScriptedInput and compare the events, or the exact message with its line number
 * when the script is refused. The replay tests load a script, attach it to an engine and run
 * frames, then read the static Input state to see which event arrived in which frame. Attaching
 * has to come before the frames that are to receive events. Both Input and the element locator are
 * shared between tests, so the replay fixture clears them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSizeGuard.h"

using namespace engine;
using Kind = ScriptedInput::Kind;

namespace {

// A failed load is reported with EXPECT, since googletest's ASSERT macros return without a value
// and don't compile in a function that returns one. The caller then goes on with whatever the
// script holds.
ScriptedInput Loaded(std::string_view text) {
    ScriptedInput script;
    std::string error;
    EXPECT_TRUE(script.LoadText(text, "script", error)) << error;
    return script;
}

TEST(ScriptedInputParse, ReadsEveryKindOfEvent) {
    ScriptedInput script = Loaded("# a comment\n"
                                  "5 down 10 20\n"
                                  "\n"
                                  "  7\tmove -3.5   4e1  \r\n"
                                  "7 up 0 0\n"
                                  "9 tap StartView/StartBtn\n"
                                  "9 tap Shop View/Buy Button \n"
                                  "12 back");
    const auto& events = script.Events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].frame, 5u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_EQ(events[0].position, (Vec2{10, 20}));
    EXPECT_EQ(events[0].line, 2);
    EXPECT_EQ(events[1].kind, Kind::Move);
    EXPECT_EQ(events[1].position, (Vec2{-3.5f, 40}));
    EXPECT_EQ(events[1].line, 4);
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[3].kind, Kind::Tap);
    EXPECT_EQ(events[3].path, "StartView/StartBtn");
    EXPECT_EQ(events[4].path, "Shop View/Buy Button");
    EXPECT_EQ(events[5].kind, Kind::Back);
    EXPECT_EQ(events[5].frame, 12u);
}

TEST(ScriptedInputParse, EmptyScriptIsFinishedAtOnce) {
    EXPECT_TRUE(Loaded("").Finished());
    EXPECT_TRUE(Loaded("\n# nothing\n").Finished());
}

struct BadScript {
    const char* text;
    const char* expected; // part of the message
};

class ScriptedInputBadLines : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptedInputBadLines, AreRefusedWithTheLineNamed) {
    ScriptedInput script = Loaded("1 down 0 0");
    std::string error;
    EXPECT_FALSE(script.LoadText(GetParam().text, "input.txt", error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // Nothing of the bad script is taken: the previous one stays.
    ASSERT_EQ(script.Events().size(), 1u);
    EXPECT_EQ(script.Events()[0].kind, Kind::Down);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptedInputBadLines,
    testing::Values(BadScript{"x down 1 2", "input.txt:1: 'x' is not a frame number"},
                    BadScript{"-1 back", "input.txt:1: '-1' is not a frame number"},
                    BadScript{"1 back\n\n2 jump", "input.txt:3: unknown event 'jump'"},
                    BadScript{"4", "input.txt:1: an event is missing"},
                    BadScript{"1 down 5", "input.txt:1: down needs two numbers"},
                    BadScript{"1 move a b", "move needs two numbers x and y, got 'a b'"},
                    BadScript{"1 up nan 2", "up needs two numbers"},
                    BadScript{"1 down 1 2 3", "input.txt:1: unexpected '3' at the end: \"1 down 1 2 3\""},
                    BadScript{"1 back now", "unexpected 'now'"},
                    BadScript{"1 tap   ", "tap needs an object path"},
                    BadScript{"5 back\n3 back",
                              "input.txt:2: frame 3 comes after frame 5; frames must ascend"}));

TEST(ScriptedInputParse, MissingFileIsNamed) {
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.LoadFile("/nonexistent/input.txt", error));
    EXPECT_EQ(error, "cannot read input script '/nonexistent/input.txt': No such file or directory");
}

// A script path must name a regular file; a pipe would block the start, a device or a huge file would be
// read without end.
class ScriptedInputFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. A folder left under the same id by an earlier run is removed first.
        _folder = std::filesystem::path(testing::TempDir()) /
                  ("spearfight_input_files_" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }
    std::filesystem::path At(const char* name) const { return _folder / name; }
    static std::string Refusal(const std::filesystem::path& path) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.LoadFile(path, error)) << path;
        return error;
    }

private:
    std::filesystem::path _folder;
};

TEST_F(ScriptedInputFiles, OnlyARegularFileIsRead) {
    // Nobody writes to this pipe, so a loader that opened it for a blocking read before looking at
    // its kind would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(At("folder"));
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {At("pipe"), "it is a pipe (FIFO), not a regular file"},
        {At("folder"), "it is a folder, not a file"},
        {"/dev/zero", "it is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(c.path), "cannot read input script '" + c.path.string() + "': " + c.reason);
    }
}

TEST_F(ScriptedInputFiles, AFileOverTheLimitIsRefused) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is resized. Growing it to one byte past the limit needs no 16 MB of text to be written
    // here.
    std::ofstream(At("big.txt")) << "1 back\n";
    std::filesystem::resize_file(At("big.txt"), ScriptedInput::MaxFileBytes + 1);
    EXPECT_EQ(Refusal(At("big.txt")), "cannot read input script '" + At("big.txt").string() +
                                          "': it holds 16777217 bytes, more than the 16777216 bytes an input "
                                          "script may have");
}

TEST_F(ScriptedInputFiles, ANameWithControlCharactersIsEchoedEscaped) {
    // The file isn't created, so the refusal carries the system's reason for a missing file. In
    // the echoed name just the escape character turns into \x1b; the printable rest, [2Jb, stays
    // as it is.
    const std::filesystem::path path = At("a\x1b[2Jb");
    EXPECT_EQ(Refusal(path),
              "cannot read input script '" + At("a").string() + "\\x1b[2Jb': No such file or directory");
}

TEST(ScriptedInputParse, AByteOrderMarkIsSkipped) {
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, the 2 would become part of \xBF.
    ScriptedInput script = Loaded("\xEF\xBB\xBF"
                                  "2 back\n");
    ASSERT_EQ(script.Events().size(), 1u);
    EXPECT_EQ(script.Events()[0].frame, 2u);
    EXPECT_EQ(script.Events()[0].kind, Kind::Back);
}

TEST(ScriptedInputParse, CoordinatesTakeAnyFiniteNumber) {
    // A number is refused or limited by its size as a double. 1e-50 is too small for a float and
    // becomes 0, while 1e39 is finite as a double but beyond a float's range, and comes out as the
    // limit 1e9, with the sign kept for -1e300.
    const struct {
        const char* text;
        Vec2 position;
    } cases[] = {
        {"1 down .5 5.", {0.5f, 5.0f}},
        {"1 down +2 -1E3", {2.0f, -1000.0f}},
        {"1 down 1e-50 -0", {0.0f, 0.0f}},
        {"1 down 1e39 -1e300", {1e9f, -1e9f}},
    };
    for (const auto& c : cases) {
        ScriptedInput script = Loaded(c.text);
        ASSERT_EQ(script.Events().size(), 1u) << c.text;
        EXPECT_EQ(script.Events()[0].position.x, c.position.x) << c.text;
        EXPECT_EQ(script.Events()[0].position.y, c.position.y) << c.text;
    }
    ScriptedInput script;
    std::string error;
    // 1e400 is too large even for a double, so it is refused like a written infinity and not
    // limited to 1e9.
    EXPECT_FALSE(script.LoadText("1 down 1e400 0", "s", error));
    EXPECT_FALSE(script.LoadText("1 down inf 0", "s", error));
}

TEST(ScriptedInputParse, FaultsEchoNoControlCharacters) {
    ScriptedInput script;
    std::string error;
    // Three places are echoed: the source name, the event word and the whole line. The bytes C2 9B
    // are the UTF-8 form of the control character U+009B and appear as the single escape \x9b. The
    // literal is split before 31m so that its digits don't join the hex escape.
    EXPECT_FALSE(script.LoadText("1 jump\x1b]0;owned\x07 \xc2\x9b"
                                 "31m",
                                 "in\rput", error));
    EXPECT_EQ(error, "in\\x0dput:1: unknown event 'jump\\x1b]0;owned\\x07' (expected down, move, up, tap or "
                     "back): \"1 jump\\x1b]0;owned\\x07 \\x9b31m\"");
}

TEST(ScriptedInputParse, LoadsFromAFile) {
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "spearfight_input_test.txt";
    std::ofstream(path) << "3 back\n4 tap\n";
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.LoadFile(path, error));
    EXPECT_EQ(error, path.string() + ":2: tap needs an object path: \"4 tap\"");
    std::filesystem::remove(path);
}

// Replays through the engine's input stage, frame by frame, on a 540 x 960 screen.
class ScriptedInputReplay : public testing::Test {
protected:
    ScriptedInputReplay() { Input::Reset(); }
    ~ScriptedInputReplay() override {
        Input::Reset();
        // The locator is static and would otherwise still answer taps in later tests.
        ScriptedInput::SetElementLocator(nullptr);
    }

    void Load(std::string_view text) {
        std::string error;
        // A failed ASSERT leaves just this helper, so the script is then not attached, but the
        // calling test carries on.
        ASSERT_TRUE(script.LoadText(text, "script", error)) << error;
        script.Attach(engine);
    }
    void NextFrame() { engine.Frame(1.0 / 60); }

    struct Seen {
        bool down, held, up, back;
        // The defaulted comparison lets a test check all four flags of a frame in one EXPECT_EQ.
        constexpr bool operator==(const Seen&) const = default;
    };
    static Seen Now() {
        return {Input::GetPointerDown(), Input::GetPointerHeld(), Input::GetPointerUp(),
                Input::GetBackKeyDown()};
    }

    ScreenSizeGuard screen{540, 960};
    Engine engine;
    ScriptedInput script;
};

TEST_F(ScriptedInputReplay, FeedsEachEventInItsFrame) {
    Load("2 down -100 200\n3 move 100 0\n5 up 100 -50\n7 back");
    const Seen expected[] = {
        {false, false, false, false}, // 1
        {true, true, false, false},   // 2
        {false, true, false, false},  // 3
        {false, true, false, false},  // 4
        {false, false, true, false},  // 5
        {false, false, false, false}, // 6
        {false, false, false, true},  // 7
    };
    for (int frame = 1; frame <= 7; ++frame) {
        NextFrame();
        EXPECT_EQ(Now(), expected[frame - 1]) << "frame " << frame;
        if (frame == 2) {
            EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{-100, 200}));
            // Script positions are in design units and are turned back into pixels: 270 - 100 / 2
            // = 220 and 480 - 200 / 2 = 380.
            EXPECT_EQ(Input::GetPointerScreenPosition(), (Vec2{220, 380}));
        }
        if (frame == 3) {
            EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{100, 0}));
        }
    }
    EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{100, -50}));
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputReplay, FrameZeroAndSkippedFramesCatchUp) {
    // The first engine frame counts as 1, so events for frame 0 are already due and are fed in it,
    // in script order. Press and release then fall into one frame: both edges show and the pointer
    // is not held.
    Load("0 down 0 0\n0 up 0 0");
    NextFrame();
    EXPECT_EQ(Now(), (Seen{true, false, true, false}));
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputReplay, TapPressesOnTheObjectAndReleasesNextFrame) {
    engine.GetScene()
        .CreateObject("Main Camera")
        ->AddComponent<Camera>()
        ->GetTransform()
        .SetPosition({50, 0});
    GameObject* canvas = engine.GetScene().CreateObject("StartView");
    GameObject* button = engine.GetScene().CreateObject("StartBtn", canvas);
    button->GetTransform().SetLocalPosition({200, 300});
    Load("3 tap StartView/StartBtn");
    NextFrame();
    NextFrame();
    EXPECT_EQ(Now(), (Seen{false, false, false, false}));
    NextFrame();
    EXPECT_EQ(Now(), (Seen{true, true, false, false}));
    // The script's one line has been used, but the release that belongs to the tap is still to
    // come in frame 4, so the script isn't finished yet.
    EXPECT_FALSE(script.Finished());
    // Seen through the camera, which stands 50 units to the right.
    EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{150, 300}));
    EXPECT_EQ(Input::GetPointerWorldPosition(), (Vec3{200, 300}));
    NextFrame();
    EXPECT_EQ(Now(), (Seen{false, false, true, false}));
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputReplay, TheInterfaceLayerCanLocateTapTargets) {
    // The scene holds no object at Shop/Buy, so the position can come from the locator alone. It
    // is taken as design units.
    ScriptedInput::SetElementLocator([](std::string_view path) -> std::optional<Vec2> {
        if (path == "Shop/Buy") {
            return Vec2{-20, 40};
        }
        return std::nullopt;
    });
    Load("1 tap Shop/Buy");
    NextFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{-20, 40}));
}

TEST_F(ScriptedInputReplay, TapOnAMissingElementPressesNothing) {
    GameObject* hidden = engine.GetScene().CreateObject("Hidden");
    // The object exists, but an inactive one counts as missing for a tap.
    hidden->SetActive(false);
    Load("1 tap Nowhere/Btn\n2 tap Hidden");
    NextFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_NE(Log::Recent().find("scripted tap on line 1: no active element at 'Nowhere/Btn'"),
              std::string::npos);
    NextFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_NE(Log::Recent().find("no active element at 'Hidden'"), std::string::npos);
    // A tap that found nothing leaves no release to wait for, so the script ends with its last
    // line.
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputReplay, ATapReleasesBeforeTheNextFramesEvents) {
    Load("1 tap Target\n2 down 10 10");
    // The object is made after the script was loaded: a tap looks its path up when its frame
    // comes, not while the text is parsed.
    engine.GetScene().CreateObject("Target")->GetTransform().SetPosition({-300, 0});
    NextFrame();
    NextFrame();
    // Released from the tap, then pressed again by the next line, in the same frame.
    EXPECT_EQ(Now(), (Seen{true, true, true, false}));
    EXPECT_EQ(Input::GetPointerDesignPosition(), (Vec2{10, 10}));
}

} // namespace
